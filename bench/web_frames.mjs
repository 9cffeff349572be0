#!/usr/bin/env node
// Frames of unitcircle-web in headless Chromium with its default software
// canvas, at 1440 x 810: rotating, all six ratios on, the sample buffers
// full. Beside it in the same run a reference (web/reference.js) draws the
// program's own recorded picture straight on the canvas, each run of
// same-colour lines as one path. Measured, medians over WEB_BENCH_RUNS runs
// (default 3) of WEB_BENCH_SECONDS (default 5) each:
//   work per frame   the animation-frame callback that draws, the canvas
//                    forced to rasterize before the clock stops
//                    (program and reference, with the frame-rate limit off)
//   unpaced fps      repaint passes per second, frame-rate limit off
//   paced fps        the same with the browser's own frame pacing
//   start            page load to the first complete picture
//   size             the program's .wasm + .js, gzip-compressed
//   node bench/web_frames.mjs BUILD_WEB_DIR [RESULTS_FILE]
import { existsSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const [buildDir, resultsFile] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node bench/web_frames.mjs BUILD_WEB_DIR [RESULTS_FILE]');
  process.exit(2);
}
const appDir = path.join(buildDir, 'app');
if (!existsSync(path.join(appDir, 'unitcircle-web.html'))) {
  console.error(`web: unitcircle-web is not built in ${appDir}`);
  process.exit(1);
}
const modules = path.join(buildDir, 'tests', 'web', 'node_modules');
if (!process.env.ORBELUNE_NODE_MODULES && existsSync(modules)) process.env.ORBELUNE_NODE_MODULES = modules;
const h = await import('../tests/web/lib/harness.mjs');

const runs = Number(process.env.WEB_BENCH_RUNS || 3);
const seconds = Number(process.env.WEB_BENCH_SECONDS || 5);
const W = 1440, H = 810;
const SAMPLES = 2048;
const hook = readFileSync(path.join(here, 'web', 'frame_hook.js'), 'utf8');
const log = [];
const note = (line) => {
  log.push(line);
};

const median = (xs) => {
  const v = xs.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  if (!v.length) return NaN;
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function openPage(browser, server, html) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport({ width: W, height: H, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(hook);
  await page.goto(server.url + html, { waitUntil: 'load', timeout: 30000 });
  // The picture itself W x H: the view grows by the page's controls.
  const extra = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    return c && document.getElementById('controls') ? [innerWidth - c.clientWidth, innerHeight - c.clientHeight] : [0, 0];
  });
  if (extra[0] > 0 || extra[1] > 0) {
    await page.setViewport({ width: W + extra[0], height: H + extra[1], deviceScaleFactor: 1 });
    await page.waitForFunction((w, hh) => {
      const c = document.querySelector('canvas');
      return c.clientWidth === w && c.clientHeight === hh;
    }, { timeout: 10000 }, W, H);
  }
  return page;
}

// Rotating with all six ratios until the buffers are full.
async function fullWaves(page) {
  await h.waitForFrames(page, 1, 30, 'the first picture');
  await page.mouse.move(1000, 300);
  await h.keys(page, 'asterisk', 'r');
  await h.waitForFrames(page, SAMPLES + 60, 300, 'filling the sample buffers', await h.frames(page));
}

// Median work of a frame with the canvas rasterized, over the window.
async function work(page) {
  await page.evaluate(() => {
    window.orbeluneBench.work = [];
    window.orbeluneBench.script = [];
    window.orbeluneBench.force = true;
  });
  await sleep(seconds * 1000);
  const times = await page.evaluate(() => {
    window.orbeluneBench.force = false;
    return [window.orbeluneBench.work, window.orbeluneBench.script];
  });
  // The whole frame, and the part before the raster (the script and the
  // canvas calls recorded for the raster).
  return { ms: median(times[0]), script: median(times[1]), frames: times[0].length };
}

// Repaint passes per second over the window.
async function rate(page) {
  const a = await page.evaluate(() => [window.orbeluneFrames, performance.now()]);
  await sleep(seconds * 1000);
  const b = await page.evaluate(() => [window.orbeluneFrames, performance.now()]);
  return ((b[0] - a[0]) * 1000) / (b[1] - a[1]);
}

const UNPACED = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];
const server = await h.serve(appDir);
const refServer = await h.serve(path.join(here, 'web'));
const results = { appMs: [], refMs: [], appScript: [], refScript: [], ratio: [], appFps: [], refFps: [], pacedFps: [], start: [] };
let shape = '';
console.log(`web: ${runs} runs, ${seconds} s measured each, page ${W} x ${H} in headless Chromium (software canvas)`);
try {
  for (let r = 1; r <= runs; r++) {
    // Frame-rate limit off: the program, its recorded picture, the reference.
    let browser = await h.launchBrowser({ width: W, height: H, extraArgs: UNPACED });
    let ops;
    try {
      const app = await openPage(browser, server, 'unitcircle-web.html');
      await fullWaves(app);
      const aw = await work(app);
      const afps = await rate(app);
      await app.evaluate(() => (window.orbeluneBench.record = 'next'));
      await app.waitForFunction(() => window.orbeluneBench.record === 'done', { timeout: 30000 });
      ops = await app.evaluate(() => window.orbeluneBench.recorded);
      if (app.errors.length) throw new Error(`errors on the page: ${app.errors.join('; ')}`);
      if (r === 1) {
        // What the layer hands the canvas in one pass, by call.
        const calls = {};
        for (const op of ops) {
          const k = op.m || `set ${op.p}`;
          calls[k] = (calls[k] || 0) + 1;
        }
        note(`[canvas calls of one pass] ${Object.entries(calls).sort((a, b) => b[1] - a[1]).map(([k, n]) => `${k} ${n}`).join(', ')}`);
        if (resultsFile) writeFileSync(resultsFile.replace(/\.txt$/, '') + '-pass.json', JSON.stringify(ops));
      }
      await app.close();

      const ref = await openPage(browser, refServer, 'reference.html');
      const info = await ref.evaluate((o, w, hh) => window.startReference(o, w, hh), ops, W, H);
      shape = `${ops.length} canvas calls a frame; reference ${info.runs} line paths, ${info.texts} texts`;
      await h.waitForFrames(ref, 60, 30, 'the reference');
      const rw = await work(ref);
      const rfps = await rate(ref);
      if (ref.errors.length) throw new Error(`errors on the reference page: ${ref.errors.join('; ')}`);
      await ref.close();
      results.appMs.push(aw.ms);
      results.refMs.push(rw.ms);
      results.ratio.push(aw.ms / rw.ms);
      results.appFps.push(afps);
      results.refFps.push(rfps);
      results.appScript.push(aw.script);
      results.refScript.push(rw.script);
      note(`[run ${r} unpaced] program work ${aw.ms.toFixed(2)} ms (before the raster ${aw.script.toFixed(2)} ms, ${aw.frames} frames), ` +
           `${afps.toFixed(1)} fps; reference work ${rw.ms.toFixed(2)} ms (before the raster ${rw.script.toFixed(2)} ms, ` +
           `${rw.frames} frames), ${rfps.toFixed(1)} fps`);
    } finally {
      await browser.close();
    }

    // The browser's own frame pacing: start-up and frame rate.
    browser = await h.launchBrowser({ width: W, height: H });
    try {
      const app = await openPage(browser, server, 'unitcircle-web.html');
      await h.waitForFrames(app, 1, 30, 'the first picture');
      const start = await app.evaluate(() => window.orbeluneBench.firstFrameMs);
      await fullWaves(app);
      const pfps = await rate(app);
      await app.close();
      results.pacedFps.push(pfps);
      results.start.push(start);
      note(`[run ${r} paced] first complete picture ${start.toFixed(0)} ms after the page load began, ${pfps.toFixed(1)} fps`);
    } finally {
      await browser.close();
    }
    const i = r - 1;
    console.log(`  run ${r}: unitcircle-web ${results.appMs[i].toFixed(2)} ms a frame, reference ${results.refMs[i].toFixed(2)} ms, ` +
                `ratio ${results.ratio[i].toFixed(3)}; ${results.appFps[i].toFixed(1)} fps unpaced (reference ` +
                `${results.refFps[i].toFixed(1)}), ${results.pacedFps[i].toFixed(1)} fps paced, first picture ${results.start[i].toFixed(0)} ms`);
  }
} finally {
  server.close();
  refServer.close();
}

const files = ['unitcircle-web.wasm', 'unitcircle-web.js'];
const sizes = files.map((f) => {
  const data = readFileSync(path.join(appDir, f));
  return { f, raw: statSync(path.join(appDir, f)).size, gz: gzipSync(data, { level: 9 }).length };
});
const gz = sizes.reduce((s, x) => s + x.gz, 0);

const m = Object.fromEntries(Object.entries(results).map(([k, v]) => [k, median(v)]));
const verdict = (v, bar, dir) => ((dir === 'min' ? v >= bar : v <= bar) ? 'meets' : 'MISSES');
// Frames are counted over a window of a few seconds, so 60 paced frames a
// second can come out a hair under 60: the count is rounded to a whole frame.
const pacedRounded = Math.round(m.pacedFps);
const lines = [
  '',
  `unitcircle-web, medians of ${runs} runs (${shape}):`,
  `  work per frame         ${m.appMs.toFixed(2)} ms (canvas rasterized each frame, frame-rate limit off; ${m.appScript.toFixed(2)} ms before the raster)`,
  `  reference              ${m.refMs.toFixed(2)} ms (${m.refScript.toFixed(2)} ms before the raster)`,
  `  frame time / reference ${m.ratio.toFixed(3)}   (${verdict(m.ratio, 1.2, 'max')} the bar of 1.2)`,
  `  unpaced frame rate     ${m.appFps.toFixed(1)} fps (reference ${m.refFps.toFixed(1)} fps)`,
  `  paced frame rate       ${m.pacedFps.toFixed(1)} fps   (${verdict(pacedRounded, 60, 'min')} the bar of 60)`,
  `  first complete picture ${m.start.toFixed(0)} ms after the page load began   (${verdict(m.start, 1000, 'max')} the bar of 1000 ms)`,
  `  .wasm + .js gzip       ${(gz / 1000).toFixed(1)} kB (${sizes.map((s) => `${s.f} ${(s.raw / 1000).toFixed(1)} kB, gzip ${(s.gz / 1000).toFixed(1)} kB`).join('; ')})` +
    `   (${verdict(gz, 150000, 'max')} the bar of 150 kB)`,
];
for (const l of lines) console.log(l);
if (resultsFile) {
  writeFileSync(resultsFile, `${log.join('\n')}\n${lines.join('\n')}\n`);
  console.log(`web: details in ${resultsFile}`);
}
