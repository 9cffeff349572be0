// The static file server of the browser program (web/serve.mjs): its one
// line of output, the types it names, that nothing outside its folder is
// served, and that no request, however hostile, ends it or is answered for
// another host name.   node test_serve.mjs SERVE_MJS
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, symlinkSync, rmSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { check, failures } from './checks.mjs';

const serve = process.argv[2];
const top = mkdtempSync(path.join(os.tmpdir(), 'serve-test-'));
const root = path.join(top, 'root');
mkdirSync(path.join(root, 'sub'), { recursive: true });
writeFileSync(path.join(root, 'index.html'), '<p>home</p>');
writeFileSync(path.join(root, 'prog.wasm'), Buffer.from([0, 97, 115, 109]));
writeFileSync(path.join(root, 'prog.js'), 'var x;');
writeFileSync(path.join(root, 'sub', 'index.html'), 'sub');
writeFileSync(path.join(top, 'secret.txt'), 'secret');
symlinkSync(path.join(top, 'secret.txt'), path.join(root, 'link.txt'));

const child = spawn(process.execPath, [serve, root], { stdio: ['ignore', 'pipe', 'inherit'] });
let out = '';
const url = await new Promise((resolve, reject) => {
  child.stdout.on('data', (d) => {
    out += d;
    if (out.includes('\n')) resolve(out.split('\n')[0]);
  });
  child.on('exit', (code) => reject(new Error(`server ended with ${code}`)));
  setTimeout(() => reject(new Error('no address within 10 s')), 10000);
});

function request(method, p) {
  return new Promise((resolve, reject) => {
    const req = http.request(url + p.replace(/^\//, ''), { method }, (res) => {
      let body = '';
      res.on('data', (d) => (body += d));
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    });
    req.on('error', reject);
    req.end();
  });
}
// A raw path, as a client that does not normalise it sends it.
function raw(p) {
  const { port } = new URL(url);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: p, method: 'GET' }, (res) => {
      res.resume();
      res.on('end', () => resolve(res.statusCode));
    });
    req.on('error', reject);
    req.end();
  });
}

// Exactly these bytes as the request (one request, then the connection
// closes): its status and headers (names in lower case), or status 0 when
// the server closed the connection without an answer.
function send(head) {
  const { port } = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    let data = '';
    socket.setEncoding('latin1');
    socket.on('connect', () => socket.write(head));
    socket.on('data', (d) => (data += d));
    socket.on('error', reject);
    socket.on('close', () => {
      const [top, ...lines] = data.split('\r\n\r\n')[0].split('\r\n');
      const status = Number((top.match(/^HTTP\/1\.[01] (\d{3}) /) || [])[1] || 0);
      const headers = {};
      for (const line of lines) {
        const at = line.indexOf(':');
        if (at > 0) headers[line.slice(0, at).toLowerCase()] = line.slice(at + 1).trim();
      }
      resolve({ status, headers });
    });
    socket.setTimeout(10000, () => socket.destroy(new Error(`no answer to ${JSON.stringify(head)}`)));
  });
}
function get(target, { method = 'GET', host = `127.0.0.1:${new URL(url).port}` } = {}) {
  const hostLine = host === null ? '' : `Host: ${host}\r\n`;
  return send(`${method} ${target} HTTP/1.1\r\n${hostLine}Connection: close\r\n\r\n`);
}


try {
  await check('one line with the address', async () => {
    assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    assert.notEqual(new URL(url).port, '0');
  });
  await check('types', async () => {
    for (const [p, type] of [['/prog.wasm', 'application/wasm'], ['/prog.js', 'text/javascript'], ['/', 'text/html']]) {
      const r = await request('GET', p);
      assert.equal(r.status, 200, p);
      assert.ok(r.type.startsWith(type), `${p}: ${r.type}`);
    }
  });
  await check('folders serve their index.html', async () => {
    assert.equal((await request('GET', '/sub/')).body, 'sub');
    assert.equal((await request('GET', '/')).body, '<p>home</p>');
  });
  await check('HEAD without a body, other methods refused, missing files 404', async () => {
    const h = await request('HEAD', '/prog.js');
    assert.equal(h.status, 200);
    assert.equal(h.body, '');
    assert.equal((await request('POST', '/prog.js')).status, 405);
    assert.equal((await request('GET', '/nothing.html')).status, 404);
  });
  await check('nothing outside the folder', async () => {
    for (const p of ['/../secret.txt', '/%2e%2e/secret.txt', '/sub/..%2f..%2fsecret.txt', '/..%5csecret.txt',
                     '/link.txt', '/%00', '/%']) {
      const status = await raw(p);
      assert.notEqual(status, 200, p);
    }
  });

  // Targets that are no path of this server, among them those that a URL
  // parser reads as a host and port: a page can send any of them
  // (fetch(..., {mode: 'no-cors'})). Each is refused, and the server serves
  // on. [target, status]
  const port = new URL(url).port;
  const targets = [
    ['//[', 400],
    ['//a:99999/', 400],
    ['http://x:99999/', 400],
    [`http://127.0.0.1:${port}/prog.js`, 400],
    ['//sub/', 400],
    ['//127.0.0.1/prog.js', 400],
    ['/sub//index.html', 400],
    ['*', 400],
    ['/sub%2findex.html', 400],
    ['/sub', 301],
    ['/sub?x=1', 301],
    ['/sub/', 200],
    ['/prog.js?x=//[', 200],
  ];
  for (const [target, status] of targets) {
    await check(`request target ${target} answers ${status}`, async () => {
      assert.equal((await get(target)).status, status);
      assert.equal(child.exitCode, null, 'the server ended');
      assert.equal((await get('/prog.js')).status, 200, 'the server no longer answers');
    });
  }
  await check('a folder without its slash is sent to it, its query kept', async () => {
    assert.equal((await get('/sub')).headers.location, '/sub/');
    assert.equal((await get('/sub?x=1')).headers.location, '/sub/?x=1');
  });

  // Only this server's own names with its port are answered: a page whose
  // name was rebound to 127.0.0.1 reads nothing. [host, status]
  const hosts = [
    [`127.0.0.1:${port}`, 200],
    [`localhost:${port}`, 200],
    [`LocalHost:${port}`, 200],
    [`[::1]:${port}`, 200],
    ['127.0.0.1', 421],
    [`127.0.0.1:${Number(port) + 1}`, 421],
    [`attacker.example:${port}`, 421],
    [`localhost.attacker.example:${port}`, 421],
    [`127.0.0.2:${port}`, 421],
    ['', 421],
    [null, 400],
  ];
  for (const [host, status] of hosts) {
    await check(`Host ${JSON.stringify(host)} answers ${status}`, async () => {
      assert.equal((await get('/prog.js', { host })).status, status);
    });
  }

  // Every answer forbids guessing a type; a refused method names the
  // allowed ones. [method, target, status, headers]
  const answers = [
    ['GET', '/prog.js', 200, { 'x-content-type-options': 'nosniff' }],
    ['HEAD', '/prog.wasm', 200, { 'x-content-type-options': 'nosniff' }],
    ['GET', '/nothing.html', 404, { 'x-content-type-options': 'nosniff' }],
    ['GET', '/sub', 301, { 'x-content-type-options': 'nosniff' }],
    ['POST', '/prog.js', 405, { 'x-content-type-options': 'nosniff', allow: 'GET, HEAD' }],
    ['DELETE', '/', 405, { allow: 'GET, HEAD' }],
    ['OPTIONS', '/', 405, { allow: 'GET, HEAD' }],
  ];
  for (const [method, target, status, headers] of answers) {
    await check(`${method} ${target}: ${status} with ${Object.keys(headers).join(', ')}`, async () => {
      const r = await get(target, { method });
      assert.equal(r.status, status);
      for (const [name, value] of Object.entries(headers)) assert.equal(r.headers[name], value, name);
    });
  }
} finally {
  child.kill();
  rmSync(top, { recursive: true, force: true });
}
process.exit(failures());
