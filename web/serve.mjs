// A static file server for the browser program and its tests:
//   node web/serve.mjs DIR [PORT]
// serves DIR on 127.0.0.1 (port 0 or none: a free port) and prints one line,
// http://127.0.0.1:PORT/, once it listens. Only files below DIR are served;
// a folder serves its index.html.
//
// Any page the user visits can send requests here, so every answer is
// decided from the request target as a path alone, and only requests that
// name this server (127.0.0.1, localhost or [::1] with its port) are
// answered: a page that rebinds its own name to 127.0.0.1 gets nothing.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';

const [, , dirArg, portArg] = process.argv;
if (!dirArg) {
  process.stderr.write('usage: node serve.mjs DIR [PORT]\n');
  process.exit(2);
}
const root = path.resolve(dirArg);
const port = portArg === undefined ? 0 : Number(portArg);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  process.stderr.write(`serve: not a port: ${portArg}\n`);
  process.exit(2);
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// Sent with every answer: no type is guessed from the content.
const common = { 'X-Content-Type-Options': 'nosniff' };

function fail(res, code, text, headers = {}) {
  res.writeHead(code, { ...common, 'Content-Type': 'text/plain; charset=utf-8', ...headers });
  res.end(text + '\n');
}

// The names this server answers to, once its port is known.
let hosts = new Set();
function knowHosts(p) {
  const names = ['127.0.0.1', 'localhost', '[::1]'];
  hosts = new Set(names.map((n) => `${n}:${p}`));
  // A browser leaves out the scheme's default port.
  if (p === 80) for (const n of names) hosts.add(n);
}

// The segments of a request target's path, decoded, or null when the target
// is not a path this server can name: it must start with one slash (not
// "//", which clients read as a host, nor a scheme), have no empty segment,
// and no segment may decode to a slash, a backslash or NUL.
function segmentsOf(target) {
  if (typeof target !== 'string' || !target.startsWith('/')) return null;
  const end = target.search(/[?#]/);
  const rawPath = end < 0 ? target : target.slice(0, end);
  const raw = rawPath.slice(1).split('/');
  const segments = [];
  for (let i = 0; i < raw.length; i++) {
    if (raw[i] === '' && i < raw.length - 1) return null;
    let s;
    try {
      s = decodeURIComponent(raw[i]);
    } catch {
      return null;
    }
    if (/[/\\\0]/.test(s)) return null;
    segments.push(s);
  }
  return { rawPath, query: end < 0 ? '' : target.slice(end), segments };
}

// The file the segments name below the root; "." and ".." never lead above
// it. Null when they would.
function fileOf(segments) {
  const parts = [];
  for (const s of segments) {
    if (s === '..') {
      if (!parts.length) return null;
      parts.pop();
    } else if (s !== '.') {
      parts.push(s);
    }
  }
  return path.join(root, ...parts.filter((p) => p !== ''));
}

async function answer(req, res) {
  const target = segmentsOf(req.url);
  if (!target) return fail(res, 400, 'Bad request');
  const host = (req.headers.host || '').toLowerCase();
  if (!hosts.has(host)) return fail(res, 421, 'Misdirected request');
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    return fail(res, 405, 'Method not allowed', { Allow: 'GET, HEAD' });
  }
  let file = fileOf(target.segments);
  if (!file) return fail(res, 403, 'Forbidden');
  let st;
  try {
    st = await fs.stat(file);
    if (st.isDirectory()) {
      // Relative links of the folder's page resolve only below its slash.
      if (!target.rawPath.endsWith('/')) {
        res.writeHead(301, { ...common, Location: target.rawPath + '/' + target.query, 'Content-Length': 0 });
        return res.end();
      }
      file = path.join(file, 'index.html');
      st = await fs.stat(file);
    }
    // A link that leads out of the root is not followed.
    const real = await fs.realpath(file);
    const realRoot = await fs.realpath(root);
    if (real !== realRoot && !real.startsWith(realRoot + path.sep)) return fail(res, 403, 'Forbidden');
  } catch {
    return fail(res, 404, 'Not found');
  }
  if (!st.isFile()) return fail(res, 404, 'Not found');
  res.writeHead(200, {
    ...common,
    'Content-Type': types[path.extname(file).toLowerCase()] || 'application/octet-stream',
    'Content-Length': st.size,
    'Cache-Control': 'no-cache',
  });
  if (req.method === 'HEAD') return res.end();
  createReadStream(file).on('error', () => res.destroy()).pipe(res);
}

const server = createServer((req, res) => {
  // Whatever goes wrong with one request ends that request, not the server.
  answer(req, res).catch((err) => {
    process.stderr.write(`serve: ${req.method} ${JSON.stringify(req.url)}: ${err && err.message}\n`);
    if (res.headersSent) res.destroy();
    else fail(res, 500, 'Internal error');
  });
});

server.on('error', (err) => {
  process.stderr.write(`serve: ${err.message}\n`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  knowHosts(server.address().port);
  process.stdout.write(`http://127.0.0.1:${server.address().port}/\n`);
});
for (const sig of ['SIGINT', 'SIGTERM']) process.on(sig, () => process.exit(0));
