// The first load of the program in a fresh browser, counted in bytes over
// the wire (headers and bodies, every request of the page and of its service
// worker's install): from `python3 -m http.server`, which sends the files as
// they are, and from a server that compresses. Each server sits behind a
// proxy that counts what it sends; the folder is a fresh copy, so the
// files' dates give the browser's cache nothing to reuse and the worker
// fetches what it keeps again, as it does on a real first visit.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, waitFor, waitForFrames, withTimeout } from './lib/harness.mjs';
import { appDir } from './lib/session.mjs';

const KB = 1024;
const dir = mkdtempSync(path.join(os.tmpdir(), 'orbelune-load-'));
cpSync(appDir(), dir, { recursive: true });
const stops = [];
after(() => {
  stops.forEach((stop) => stop());
  rmSync(dir, { recursive: true, force: true });
});

// `python3 -m http.server` on a free port; the paths it was asked for, from
// its log.
async function python() {
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const stop = () => child.kill();
  process.once('exit', stop);
  stops.push(stop);
  const asked = [];
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (d) => asked.push(...[...d.matchAll(/"GET (\S+)/g)].map((m) => m[1])));
  const port = await withTimeout(new Promise((resolve, reject) => {
    let out = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/port (\d+)/);
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', (code) => reject(new Error(`http.server ended with status ${code}`)));
  }), 20000, 'python3 -m http.server');
  return { port, asked };
}

// A server that gzips every answer but PNGs (compressed already), at zlib's
// usual level, and answers a request for a file the browser has kept with
// "not modified", as a web server configured for it does (and as
// http.server does).
async function gzipping() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
  const asked = [];
  const server = createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).slice(1);
    asked.push(`/${name}`);
    let body, modified;
    try {
      if (name.includes('..') || name.includes('/')) throw new Error('outside');
      body = readFileSync(path.join(dir, name));
      modified = statSync(path.join(dir, name)).mtime.toUTCString();
    } catch {
      res.writeHead(404).end();
      return;
    }
    if (req.headers['if-modified-since'] === modified) {
      res.writeHead(304).end();
      return;
    }
    const ext = path.extname(name);
    const headers = { 'Content-Type': types[ext] || 'application/octet-stream', 'Last-Modified': modified };
    if (ext !== '.png' && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  stops.push(() => server.close());
  return { port: server.address().port, asked };
}

// A proxy in front of PORT that counts the bytes it passes to the browser.
async function counted(port) {
  const count = { bytes: 0 };
  const proxy = net.createServer((client) => {
    const upstream = net.connect(port, '127.0.0.1');
    upstream.on('data', (d) => { count.bytes += d.length; });
    client.pipe(upstream).pipe(client);
    const end = () => { client.destroy(); upstream.destroy(); };
    client.on('error', end).on('close', end);
    upstream.on('error', end).on('close', end);
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  stops.push(() => proxy.close());
  count.url = `http://127.0.0.1:${proxy.address().port}/`;
  return count;
}

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { if (browser) await browser.close(); });

// The page drawn and its worker installed and in charge, then until nothing
// more comes for a second: what the first visit costs.
async function firstLoad(server) {
  const count = await counted(server.port);
  // Each proxy is an origin of its own: nothing of the other load is reused.
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(`${count.url}unitcircle-web.html`, { waitUntil: 'load', timeout: 30000 });
    await waitForFrames(page, 1, 30, 'the first picture');
    await withTimeout(page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), 30000, 'the service worker');
    let last = -1;
    await waitFor(20, () => {
      const still = count.bytes === last;
      last = count.bytes;
      return new Promise((r) => setTimeout(() => r(still), 1000));
    }, 'the load does not end');
  } finally {
    await page.close();
  }
  return count.bytes;
}

const sizes = (asked, gz) => asked.map((p) => {
  try {
    const body = readFileSync(path.join(dir, p.slice(1)));
    return `${p} ${((gz && !p.endsWith('.png') ? zlib.gzipSync(body) : body).length / KB).toFixed(1)} KB`;
  } catch {
    return `${p} (none)`;
  }
}).join(', ');

test('the first load', async (t) => {
  for (const [name, start, limit, gz] of [
    ['python3 -m http.server', python, 120, false],
    ['a compressing server', gzipping, 80, true],
  ]) {
    await t.test(`from ${name}: at most ${limit} KB`, async () => {
      const server = await start();
      const bytes = await firstLoad(server);
      t.diagnostic(`${name}: ${(bytes / KB).toFixed(1)} KB (${sizes(server.asked, gz)})`);
      assert.ok(bytes <= limit * KB, `${(bytes / KB).toFixed(1)} KB from ${name}: ${sizes(server.asked, gz)}`);
    });
  }
});
