// A second origin in front of the page server, for the cases that need the
// page as another site would serve or embed it: every request goes on to the
// page server (UPSTREAM) and comes back with HEADERS added; PAGES answers a
// few paths of its own (a lesson page that embeds the program).
import http from 'node:http';

export async function front(upstream, { headers = {}, pages = {} } = {}) {
  const server = http.createServer((req, res) => {
    const own = pages[req.url];
    if (own !== undefined) {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-cache', ...headers });
      return res.end(own);
    }
    const target = new URL(req.url, upstream);
    const onward = http.request(target, { method: req.method, headers: { ...req.headers, host: target.host } }, (up) => {
      res.writeHead(up.statusCode, { ...up.headers, ...headers });
      up.pipe(res);
    });
    onward.on('error', () => {
      res.writeHead(502);
      res.end();
    });
    req.pipe(onward);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    // Another port: another origin than the page server's.
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
