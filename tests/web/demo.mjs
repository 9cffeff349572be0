#!/usr/bin/env node
// The headless demonstration of unitcircle-web, as the desktop programs
// give it without a display: the page served from 127.0.0.1, opened in
// headless Chromium at the desktop window's size, the pointer to a few
// angles, a left drag, then rotation with all six ratios on, then q; PNG
// screenshots of each step in SHOTS_DIR. PAGE (default unitcircle-web.html)
// may name the steady-clock build, unitcircle-web-steady.html: its rotation
// holds still after a fixed number of frames and says so in the title, and
// the screenshot waits for that instead of a count of frames.
//   node tests/web/demo.mjs BUILD_WEB_DIR SHOTS_DIR [PAGE]
import { existsSync, mkdirSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [buildDir, shotsDir, pageArg] = process.argv.slice(2);
if (!buildDir || !shotsDir) {
  console.error('usage: node tests/web/demo.mjs BUILD_WEB_DIR SHOTS_DIR [PAGE]');
  process.exit(2);
}
const html = pageArg || 'unitcircle-web.html';
const appDir = [path.join(buildDir, 'app'), path.join(buildDir, 'docs'), buildDir].find((d) =>
  existsSync(path.join(d, html)));
if (!appDir) {
  console.error(`demo: ${html} is not built in ${buildDir}`);
  process.exit(1);
}
// puppeteer-core as the web tree's build installed it.
const modules = path.join(buildDir, 'tests', 'web', 'node_modules');
if (!process.env.ORBELUNE_NODE_MODULES && existsSync(modules)) process.env.ORBELUNE_NODE_MODULES = modules;

const h = await import('./lib/harness.mjs');

mkdirSync(shotsDir, { recursive: true });
for (const f of readdirSync(shotsDir)) if (f.endsWith('.png')) rmSync(path.join(shotsDir, f));

const server = await h.serve(appDir);
const browser = await h.launchBrowser({ width: 1440, height: 810 });
let status = 1;
try {
  const page = await h.openApp(browser, server, { width: 1440, height: 810, html });
  const g = page.geometry;
  // A step shows once a repaint pass after it is through (or, when the
  // step asks for none, a few of the browser's frames later).
  const settle = async (passes = 2) => {
    const from = await h.frames(page);
    await page.waitForFunction((k) => window.orbeluneFrames >= k, { timeout: 5000, polling: 'raf' }, from + passes)
      .catch(() => {});
  };
  const shot = async (name) => {
    const file = path.join(shotsDir, `${name}.png`);
    writeFileSync(file, await h.withTimeout(page.screenshot({ type: 'png' }), 30000, `screenshot ${name}`));
    console.log(`  ${file}`);
  };
  console.log('demo: screenshots');
  for (const deg of [30, 135, 250, 320]) {
    await page.mouse.move(...h.pointAt(g, deg, 150));
    await settle();
    await shot(`angle-${deg}`);
  }
  // A left drag sets the radius of P.
  await page.mouse.move(...h.pointAt(g, 60, 80));
  await page.mouse.down();
  await page.mouse.move(...h.pointAt(g, 60, 120));
  await page.mouse.up();
  await settle();
  await shot('drag-radius');
  // All six ratios, then rotation slowed down to 2 % so the waves stay
  // apart; they need a few seconds (of repaint passes) to build up.
  await h.keys(page, 'asterisk', ...Array(8).fill('minus'), 'r');
  if (pageArg) {
    await page.waitForFunction(() => document.title.endsWith('(still)'), { timeout: 120000, polling: 200 })
      .catch(() => { throw new Error('the steady program did not hold still within two minutes'); });
    await settle();
  } else {
    await h.waitForFrames(page, 480, 120, 'rotation', await h.frames(page));
  }
  await shot('rotation-all-ratios');
  await h.keys(page, 'q');
  status = await h.waitEnded(page, 10, 'q');
  if (page.errors.length) {
    console.error(`demo: errors on the page:\n  ${page.errors.join('\n  ')}`);
    status = status || 1;
  }
} catch (err) {
  console.error(`demo: ${err.message}`);
} finally {
  await browser.close();
  server.close();
}
console.log(`demo: unitcircle-web quit with status ${status}; screenshots in ${shotsDir}`);
process.exit(status);
