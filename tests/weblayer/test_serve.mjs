// The static file server of the browser program (web/serve.mjs): its one
// line of output, the types it names, and that nothing outside its folder
// is served.   node test_serve.mjs SERVE_MJS
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, symlinkSync, rmSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';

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

let failed = 0;
async function check(what, fn) {
  try {
    await fn();
    console.log(`ok   ${what}`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${what}: ${e.message}`);
  }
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
} finally {
  child.kill();
  rmSync(top, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
