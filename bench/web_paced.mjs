#!/usr/bin/env node
// unitcircle-web on a slow device: the processor slowed 4 and 6 times (the
// DevTools protocol's CPU throttling), at 1440 x 810 and on a phone
// (390 x 844 at ratio 3, touch), rotating with all six ratios on. Measured
// over WEB_PACED_SECONDS (default 8) once the first ten seconds, while the
// caret blinks, are over, and separately during those ten seconds:
//   frames offered   animation frames the browser gave the page
//   repaints         repaint passes of the program, and their ratio
//   intervals        p50 and p99 between repaints
//   script           the page's script time per offered frame
//   timer calls      timeouts fired per second
//   RPM              turns a minute (a fixed step per repaint)
//   first picture    page load to the first complete picture
//   node bench/web_paced.mjs BUILD_WEB_DIR [RESULTS_FILE]
import { appendFileSync, existsSync } from 'node:fs';
import path from 'node:path';

const [buildDir, resultsFile] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node bench/web_paced.mjs BUILD_WEB_DIR [RESULTS_FILE]');
  process.exit(2);
}
const appDir = path.join(buildDir, 'app');
const modules = path.join(buildDir, 'tests', 'web', 'node_modules');
if (!process.env.ORBELUNE_NODE_MODULES && existsSync(modules)) process.env.ORBELUNE_NODE_MODULES = modules;
const h = await import('../tests/web/lib/harness.mjs');

const seconds = Number(process.env.WEB_PACED_SECONDS || 8);
const rates = (process.env.WEB_PACED_RATES || '4,6').split(',').map(Number);
const STEP = 0.0250099990516901;  // the rotation step per repaint at the start speed
const PROFILES = [
  { name: '1440 x 810', width: 1440, height: 810, dpr: 1, mobile: false },
  { name: 'phone 390 x 844 @3', width: 390, height: 844, dpr: 3, mobile: true },
];

// Counts the frames offered (a loop of its own on the animation frame), the
// repaints with their times, and the timeouts fired.
const HOOK = `(() => {
  const b = (window.orbelunePaced = { offered: 0, repaints: [], timeouts: 0, first: null });
  let frames = 0;
  Object.defineProperty(window, 'orbeluneFrames', {
    configurable: true,
    get: () => frames,
    set: (v) => {
      frames = v;
      const t = performance.now();
      b.repaints.push(t);
      if (b.first === null) b.first = t;
    },
  });
  const tick = () => { b.offered++; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  const st = window.setTimeout.bind(window);
  window.setTimeout = (fn, ms, ...a) => st((...x) => { b.timeouts++; return fn(...x); }, ms, ...a);
})();`;

const pct = (xs, p) => {
  const v = xs.slice().sort((a, b) => a - b);
  return v.length ? v[Math.min(v.length - 1, Math.floor(p * v.length))] : NaN;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function window_(page, cdp, ms) {
  const metric = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value;
  const read = () => page.evaluate(() => {
    const b = window.orbelunePaced;
    return { offered: b.offered, repaints: b.repaints.length, timeouts: b.timeouts, now: performance.now() };
  });
  const a = await read();
  const sa = await metric();
  await sleep(ms);
  const b = await read();
  const sb = await metric();
  const times = await page.evaluate((n) => window.orbelunePaced.repaints.slice(n), a.repaints);
  const gaps = times.slice(1).map((t, i) => t - times[i]);
  const span = (b.now - a.now) / 1000;
  const offered = b.offered - a.offered, repaints = b.repaints - a.repaints;
  return {
    offered, repaints, ratio: repaints / offered, p50: pct(gaps, 0.5), p99: pct(gaps, 0.99),
    scriptMs: ((sb - sa) * 1000) / offered, timersPerS: (b.timeouts - a.timeouts) / span,
    fps: offered / span, rps: repaints / span,
  };
}

async function run(server, profile, rate) {
  const browser = await h.launchBrowser({ width: profile.width, height: profile.height });
  try {
    const page = await browser.newPage();
    await page.emulate({
      viewport: { width: profile.width, height: profile.height, deviceScaleFactor: profile.dpr,
        isMobile: profile.mobile, hasTouch: profile.mobile },
      userAgent: await browser.userAgent(),
    });
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.evaluateOnNewDocument(HOOK);
    const t0 = Date.now();
    await page.goto(server.url + 'unitcircle-web.html', { waitUntil: 'load', timeout: 60000 });
    await h.waitForFrames(page, 1, 60, 'the first picture');
    const first = await page.evaluate(() => window.orbelunePaced.first);
    // Rotation with all six ratios, the pointer on the circle.
    const g = h.geometry(profile.width, profile.height);
    await page.mouse.move(g.CX + 50, g.CY - 50);
    await page.keyboard.press('*');
    await page.keyboard.press('r');
    const loadedFor = (Date.now() - t0) / 1000;
    const caretSpan = Math.max(2, 9.5 - loadedFor);
    const caret = await window_(page, cdp, caretSpan * 1000);
    await sleep(Math.max(0, 11000 - (Date.now() - t0)));
    const steady = await window_(page, cdp, seconds * 1000);
    await page.close();
    return { first, caret, steady };
  } finally {
    await browser.close();
  }
}

const server = await h.serve(appDir);
const out = [];
const say = (l) => {
  console.log(l);
  out.push(l);
};
const verdict = (ok) => (ok ? 'meets' : 'MISSES');
say('');
say(`unitcircle-web on a slowed processor, rotating with all six ratios (${seconds} s measured after the caret's ten seconds):`);
try {
  for (const rate of rates) {
    for (const p of PROFILES) {
      const r = await run(server, p, rate);
      const s = r.steady, c = r.caret;
      const rpm = (s.rps * STEP * 60) / (2 * Math.PI);
      say(`  ${rate}x slower, ${p.name}:`);
      say(`    frames offered ${s.offered} (${s.fps.toFixed(1)}/s), repaints ${s.repaints} (${s.rps.toFixed(1)}/s), ratio ${s.ratio.toFixed(2)}` +
          (rate === 4 ? `   (${verdict(s.ratio >= 0.9)} the bar of 0.9)` : ''));
      say(`    repaint intervals p50 ${s.p50.toFixed(1)} ms, p99 ${s.p99.toFixed(1)} ms; script ${s.scriptMs.toFixed(2)} ms a frame`);
      say(`    timer calls ${s.timersPerS.toFixed(1)}/s   (${verdict(s.timersPerS <= s.fps + 5)} the bar of the frame rate + 5)` +
          `; rotation ${rpm.toFixed(1)} RPM at ${s.rps.toFixed(1)} repaints/s`);
      say(`    while the caret blinks: ratio ${c.ratio.toFixed(2)}, script ${c.scriptMs.toFixed(2)} ms a frame, ` +
          `${(c.scriptMs - s.scriptMs).toFixed(2)} ms more than after it` +
          (p.mobile && rate === 4 ? `   (${verdict(c.scriptMs - s.scriptMs <= 0.3)} the bar of 0.3 ms)` : ''));
      say(`    first complete picture ${r.first.toFixed(0)} ms after the page load began`);
    }
  }
} finally {
  server.close();
}
if (resultsFile) appendFileSync(resultsFile, `${out.join('\n')}\n`);
