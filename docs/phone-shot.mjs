#!/usr/bin/env node
// The README's picture of unitcircle-web on a phone held upright (390 x 844
// CSS pixels, touch, no hovering pointer): the steady-clock build, every
// step by a tap on its controls or a finger on the picture: all six ratios,
// P dragged to 30 degrees, the rotation slowed and started, the screenshot
// once the steady program holds still.
//   node docs/phone-shot.mjs BUILD_WEB_DIR OUT.png
import { writeFileSync } from 'node:fs';
import path from 'node:path';

const [buildDir, out] = process.argv.slice(2);
if (!buildDir || !out) {
  console.error('usage: node docs/phone-shot.mjs BUILD_WEB_DIR OUT.png');
  process.exit(2);
}
process.env.ORBELUNE_NODE_MODULES ||= path.join(buildDir, 'tests', 'web', 'node_modules');
const h = await import('../tests/web/lib/harness.mjs');
const W = 390, H = 844, MIN_W = 672, MIN_H = 480;

const server = await h.serve(path.join(buildDir, 'docs'));
const browser = await h.launchBrowser({ width: W, height: H });
try {
  const page = await h.openApp(browser, server, { width: W, height: H, dpr: 2, touch: true, mobile: true, exact: true,
    html: 'unitcircle-web-steady.html' });
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, w: Math.floor(b.width), h: Math.floor(b.height) };
  });
  const scale = Math.min(1, r.w / MIN_W, r.h / MIN_H);
  const at = (deg, rad) => {
    const a = (deg * Math.PI) / 180, cx = Math.floor(r.w / scale / 2), cy = Math.floor(r.h / scale / 2);
    return [r.left + (cx + rad * Math.cos(a)) * scale, r.top + (cy - rad * Math.sin(a)) * scale];
  };
  const pause = (ms) => page.evaluate((t) => new Promise((res) => setTimeout(res, t)), ms);
  const tap = async (name) => {
    const b = await (await page.$(`xpath/.//button[normalize-space(.)=${JSON.stringify(name)}]`)).boundingBox();
    await page.touchscreen.touchStart(b.x + b.width / 2, b.y + b.height / 2);
    await pause(60);
    await page.touchscreen.touchEnd();
    await pause(100);
  };
  await tap('All six (*)');
  await page.touchscreen.touchStart(...at(30, 60));
  await page.touchscreen.touchMove(...at(30, 120));
  await pause(100);
  await page.touchscreen.touchEnd();
  for (let i = 0; i < 8; i++) await tap('Slower (−)');
  await tap('Rotation (r)');
  await page.waitForFunction(() => document.title.endsWith('(still)'), { timeout: 120000, polling: 200 });
  const from = await h.frames(page);
  await page.waitForFunction((k) => window.orbeluneFrames >= k, { timeout: 5000, polling: 'raf' }, from + 2).catch(() => {});
  writeFileSync(out, await page.screenshot({ type: 'png' }));
  if (page.errors.length) throw new Error(`errors on the page:\n  ${page.errors.join('\n  ')}`);
} finally {
  await browser.close();
  server.close();
}
