// The zip of make dist-web as a user gets it: one folder with the licence
// and a README, which `python3 -m http.server` serves as it is (as the
// README says): the page loads every file it asks for and draws.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, openApp, sourceDir, withTimeout } from './lib/harness.mjs';

const zip = process.env.ORBELUNE_WEB_ZIP;
const top = mkdtempSync(path.join(os.tmpdir(), 'orbelune-dist-'));
let server, browser, folder;

before(async () => {
  const unzip = spawnSync('python3', ['-m', 'zipfile', '-e', zip, top], { encoding: 'utf8' });
  assert.equal(unzip.status, 0, `unpacking ${zip}: ${unzip.stderr}`);
  const entries = readdirSync(top);
  assert.equal(entries.length, 1, `the zip holds one folder: ${entries}`);
  folder = path.join(top, entries[0]);
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  process.once('exit', () => child.kill());
  const url = await withTimeout(new Promise((resolve, reject) => {
    let out = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/port (\d+)/);
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
    child.on('exit', (code) => reject(new Error(`http.server ended with status ${code}`)));
  }), 20000, 'python3 -m http.server');
  server = { url, close: () => child.kill() };
  browser = await launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  rmSync(top, { recursive: true, force: true });
});

test('the folder is named for its version and holds the licence and a README', () => {
  const version = readFileSync(path.join(sourceDir, 'CMakeLists.txt'), 'utf8').match(/project\(orbelune VERSION ([0-9.]+)/)[1];
  assert.equal(path.basename(folder), `orbelune-${version}-web`);
  assert.equal(readFileSync(path.join(folder, 'LICENSE.txt'), 'utf8'),
    readFileSync(path.join(sourceDir, 'LICENSE'), 'utf8'));
  const readme = readFileSync(path.join(folder, 'README.txt'), 'utf8');
  assert.match(readme, new RegExp(`^Orbelune ${version.replaceAll('.', '\\.')} `));
  assert.match(readme, /python3 -m http\.server/);
  assert.match(readme, /LICENSE\.txt/);
});

// Every answer the page gets, for the failed ones.
const watch = (bad) => async (page) => {
  page.on('response', (r) => {
    if (r.status() >= 400) bad.push(`${r.status()} ${r.url()}`);
  });
};

test('the page draws from the unpacked folder, every file it asks for there', async () => {
  const bad = [];
  // Its first picture is drawn once the page has loaded.
  const page = await openApp(browser, server, { width: 800, height: 600, before: watch(bad) });
  try {
    assert.deepEqual([...bad, ...page.errors], []);
  } finally {
    await page.close();
  }
});

test('the folder\'s address leads to the page', async () => {
  const bad = [];
  const page = await browser.newPage();
  await watch(bad)(page);
  try {
    await page.goto(server.url, { waitUntil: 'load', timeout: 30000 });
    await page.waitForFunction(() => location.pathname.endsWith('/unitcircle-web.html') &&
      (window.orbeluneFrames || 0) > 0, { timeout: 30000, polling: 100 });
    assert.deepEqual(bad, []);
  } finally {
    await page.close();
  }
});
