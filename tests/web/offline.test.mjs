// The program as an installable web app: its manifest has no errors and
// nothing keeps it from being installed; after one visit it draws with the
// network gone; a new release's files replace the old ones' cache.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { after } from 'node:test';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pointAt, serve, waitFor, waitForFrames, waitHas } from './lib/harness.mjs';
import { appDir, session } from './lib/session.mjs';

const s = session();
const VIEW = { width: 800, height: 600 };

// A copy of the program's folder with a server of its own, which the cases
// stop (the network gone) or change (a new release).
const copies = [];
after(() => copies.forEach(({ dir, server }) => {
  server.close();
  rmSync(dir, { recursive: true, force: true });
}));
async function ownServer() {
  const dir = mkdtempSync(path.join(tmpdir(), 'orbelune-offline-'));
  cpSync(appDir(), dir, { recursive: true });
  const own = { dir, server: await serve(dir) };
  copies.push(own);
  return own;
}

// Until the page's service worker is in charge of it.
async function controlled(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(20, () => page.evaluate(() => !!navigator.serviceWorker.controller), 'no service worker in charge');
}

s.test('the manifest: no errors, installable, its icons', async (open) => {
  const page = await open(VIEW);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], `manifest errors: ${JSON.stringify(manifest.errors)}`);
  assert.match(manifest.url, /unitcircle-web\.webmanifest$/);
  const m = JSON.parse(manifest.data);
  assert.equal(m.name, 'Orbelune: Unit Circle');
  assert.equal(m.short_name, 'Orbelune');
  assert.equal(m.display, 'standalone');
  assert.ok(m.start_url && m.theme_color, 'no start URL or theme colour');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], JSON.stringify(installabilityErrors));
  // Each icon is a PNG of the size it claims.
  const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
    const blob = await (await fetch(icon.src)).blob();
    const bitmap = await createImageBitmap(blob);
    return `${blob.type} ${bitmap.width}x${bitmap.height} (${icon.sizes})`;
  })), m.icons);
  assert.deepEqual(sizes, ['image/png 192x192 (192x192)', 'image/png 512x512 (512x512)']);
  await cdp.detach();
});

s.test('after one visit it draws with the network gone', async (open) => {
  const { server } = await ownServer();
  const page = await open({ ...VIEW, server });
  await controlled(page).catch(async () => {
    // The first visit is not under the worker: the next one is.
    await page.reload({ waitUntil: 'load' });
    await controlled(page);
  });
  server.close();
  await page.reload({ waitUntil: 'load' });
  await waitForFrames(page, 1, 30, 'no picture offline');
  const g = page.geometry;
  await page.mouse.move(...pointAt(g, 20, 150));
  await waitHas(page, 20, 'red', [g.CX + 38, g.CY - 2, 5, 6], 'no cosine leg offline');
});

s.test('a new release replaces the cache of the old one', async (open) => {
  const { dir, server } = await ownServer();
  let page = await open({ ...VIEW, server });
  await page.evaluate(() => navigator.serviceWorker.ready);
  const caches = () => page.evaluate(() => caches.keys());
  const [old] = await caches();
  assert.match(old, /^orbelune-[\d.]+-[0-9a-f]{12}$/);
  // The next release: another program file, so another worker and cache.
  const sw = path.join(dir, 'orbelune-sw.js');
  writeFileSync(path.join(dir, 'unitcircle-web.js'), readFileSync(path.join(dir, 'unitcircle-web.js'), 'utf8') + '\n// next\n');
  writeFileSync(sw, readFileSync(sw, 'utf8').replace(old, 'orbelune-9.9-000000000000'));
  await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
  // Once it has kept its files it takes over, and the old cache goes.
  await waitFor(20, async () => JSON.stringify(await caches()) === '["orbelune-9.9-000000000000"]',
                `caches: ${JSON.stringify(await caches())}`);
  const kept = await page.evaluate(async () => {
    const c = await caches.open('orbelune-9.9-000000000000');
    return (await (await c.match('unitcircle-web.js')).text()).endsWith('// next\n');
  });
  assert.ok(kept, 'the new cache holds the old program');
  // A page opened now runs the new release.
  await page.close();
  page = await open({ ...VIEW, server });
  assert.ok(await page.evaluate(async () => (await (await fetch('unitcircle-web.js')).text()).endsWith('// next\n')));
});
