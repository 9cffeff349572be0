// What the browser tests, the demonstration and the benchmark share: the
// page served from 127.0.0.1 by web/serve.mjs, Debian's Chromium started
// headless through the DevTools protocol (puppeteer-core, which never
// downloads a browser), real input, and pixels read from screenshots.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { decodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = process.env.ORBELUNE_SOURCE_DIR || path.resolve(here, '../../..');

// puppeteer-core as `npm ci` installed it: into the build tree (its
// node_modules folder given by ORBELUNE_NODE_MODULES) or beside these files.
function loadPuppeteer() {
  const modules = path.resolve(process.env.ORBELUNE_NODE_MODULES || path.join(here, '..', 'node_modules'));
  const require = createRequire(path.join(path.dirname(modules), 'resolve.cjs'));
  return require('puppeteer-core');
}

// The browser: ORBELUNE_CHROMIUM, else `chromium` on the search path.
export function findChromium() {
  if (process.env.ORBELUNE_CHROMIUM) return process.env.ORBELUNE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    if (!dir) continue;
    const candidate = path.join(dir, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error('chromium not found on PATH (set ORBELUNE_CHROMIUM)');
}

export function withTimeout(promise, ms, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

// `node web/serve.mjs DIR 0`: a free port, announced on its only line.
export async function serve(dir) {
  const script = path.join(sourceDir, 'web', 'serve.mjs');
  const child = spawn(process.execPath, [script, dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  // The server is a process of its own: it ends with this one however this
  // one ends (a failure before close() included), or it would serve on.
  const stop = () => child.kill();
  process.once('exit', stop);
  const url = await withTimeout(
    new Promise((resolve, reject) => {
      let out = '';
      child.stdout.setEncoding('utf8');
      child.stdout.on('data', (chunk) => {
        out += chunk;
        const line = out.match(/^(http:\/\/127\.0\.0\.1:\d+\/)\n/);
        if (line) resolve(line[1]);
      });
      child.on('exit', (code) => reject(new Error(`serve.mjs ended with status ${code} before listening`)));
    }),
    10000,
    'serve.mjs',
  );
  return {
    url,
    close() {
      process.off('exit', stop);
      child.kill();
    },
  };
}

// Headless Chromium with a fresh profile. Every flag is given here: nothing
// of puppeteer's defaults, so the browser is started exactly as described.
export async function launchBrowser({ width = 1024, height = 768, extraArgs = [] } = {}) {
  const puppeteer = loadPuppeteer();
  const profile = mkdtempSync(path.join(tmpdir(), 'orbelune-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-extensions',
    '--disable-default-apps',
    '--disable-background-timer-throttling',
    '--disable-backgrounding-occluded-windows',
    '--disable-renderer-backgrounding',
    '--password-store=basic',
    '--use-mock-keychain',
    '--mute-audio',
    '--hide-scrollbars',
    `--window-size=${width},${height}`,
    `--user-data-dir=${profile}`,
    ...extraArgs,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await withTimeout(
    puppeteer.launch({
      executablePath: findChromium(),
      ignoreDefaultArgs: true,
      args: [...args, 'about:blank'],
      pipe: true,
      defaultViewport: null,
      protocolTimeout: 60000,
    }),
    60000,
    'starting chromium',
  );
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// One page of the program, viewport in CSS pixels, once its first picture
// is drawn (unless drawn is false). Page errors and console errors are
// collected in page.errors; the console's other lines (the program's
// standard output) in page.lines.
// The picture is WIDTH x HEIGHT: the view grows by what the page shows
// beside it (its controls), unless EXACT asks for the view itself at that
// size (a phone's), whose picture is then what is left of it.
export async function openApp(browser, server, { width = 800, height = 600, dpr = 1, touch = false,
  html = 'unitcircle-web.html', before, drawn = true, exact = false, mobile = false } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.lines = [];
  page.on('pageerror', (err) => page.errors.push(`page error: ${err.message}`));
  page.on('console', (msg) => {
    if (msg.type() === 'error') page.errors.push(`console error: ${msg.text()}`);
    else page.lines.push(msg.text());
  });
  page.on('requestfailed', (req) => page.errors.push(`request failed: ${req.url()}`));
  await page.setViewport({ width, height, deviceScaleFactor: dpr, hasTouch: touch, isMobile: mobile });
  if (before) await before(page);
  await page.goto(server.url + html, { waitUntil: 'load', timeout: 30000 });
  page.geometry = geometry(width, height);
  page.dpr = dpr;
  if (!drawn) return page;
  try {
    await waitForFrames(page, 1, 30, 'the first picture');
  } catch (err) {
    if (page.errors.length) err.message += `; on the page:\n  ${page.errors.join('\n  ')}`;
    throw err;
  }
  const box = () => page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { w: r.width, h: r.height, vw: innerWidth, vh: innerHeight };
  });
  let b = await box();
  if (!exact && (b.w < width || b.h < height)) {
    const n = await frames(page);
    await page.setViewport({ width: width + b.vw - b.w, height: height + b.vh - b.h, deviceScaleFactor: dpr, hasTouch: touch,
      isMobile: mobile });
    await page.waitForFunction((w, h) => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return r.width === w && r.height === h;
    }, { timeout: 10000 }, width, height);
    await waitForFrames(page, 1, 30, 'the picture at its new size', n);
    b = await box();
  }
  page.geometry = geometry(Math.floor(b.w), Math.floor(b.h));
  page.dpr = dpr;
  return page;
}

export function geometry(W, H) {
  const CX = Math.floor(W / 2), CY = Math.floor(H / 2);
  // P is limited to 0.7 of the smaller half-side.
  const L = Math.floor(Math.min(CX, CY) * 0.7);
  return { W, H, CX, CY, L };
}

// Pointer at DEG degrees, R pixels from the centre (CSS pixels).
export function pointAt(g, deg, r) {
  const a = (deg * Math.PI) / 180;
  return [Math.trunc(g.CX + r * Math.cos(a)), Math.trunc(g.CY - r * Math.sin(a))];
}

export async function frames(page) {
  return page.evaluate(() => window.orbeluneFrames);
}

// Until N more repaint passes than now are through (or at least N in all
// when FROM is given).
export async function waitForFrames(page, n, seconds, what, from = 0) {
  try {
    await page.waitForFunction((k) => (window.orbeluneFrames || 0) >= k, { timeout: seconds * 1000, polling: 'raf' }, from + n);
  } catch {
    throw new Error(`${what}: fewer than ${from + n} repaint passes after ${seconds} s`);
  }
}

// Until COND (async) holds, polling; fails with WHAT after SECONDS.
export async function waitFor(seconds, cond, what) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    if (await cond()) return;
    if (Date.now() > deadline) throw new Error(`${what} (after ${seconds} s)`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The page's picture as RGBA pixels; coordinates of the helpers below are
// CSS pixels, scaled by the device pixel ratio of the picture.
export async function screenshot(page) {
  const png = await page.screenshot({ type: 'png' });
  const img = decodePng(Buffer.from(png));
  img.scale = page.dpr || 1;
  img.png = png;
  return img;
}

const KINDS = {
  red: (r, g, b) => r - g > 40 && r - b > 40,
  green: (r, g, b) => g - r > 40 && g - b > 40,
  blue: (r, g, b) => b - r > 60 && b - g > 60,
  olive: (r, g, b) => r - b > 40 && g - b > 40 && Math.abs(r - g) < 30,
};

// Each pixel of colour class KIND in the box (CSS pixels) as [x, y] in
// device pixels.
function kindPixels(img, kind, x, y, w, h) {
  const test = KINDS[kind];
  if (!test) throw new Error(`unknown colour class ${kind}`);
  const s = img.scale || 1;
  const x0 = Math.max(0, Math.round(x * s)), y0 = Math.max(0, Math.round(y * s));
  const x1 = Math.min(img.width, Math.round((x + w) * s)), y1 = Math.min(img.height, Math.round((y + h) * s));
  const hits = [];
  for (let yy = y0; yy < y1; yy++) {
    for (let xx = x0; xx < x1; xx++) {
      const o = (yy * img.width + xx) * 4;
      if (test(img.data[o], img.data[o + 1], img.data[o + 2])) hits.push([xx, yy]);
    }
  }
  return hits;
}

export function countKind(img, kind, x, y, w, h) {
  return kindPixels(img, kind, x, y, w, h).length;
}

// Mean position (CSS pixels) and count of the box's pixels of class KIND.
export function centroid(img, kind, x, y, w, h) {
  const hits = kindPixels(img, kind, x, y, w, h);
  const s = img.scale || 1;
  if (!hits.length) return { x: 0, y: 0, n: 0 };
  let sx = 0, sy = 0;
  for (const [hx, hy] of hits) {
    sx += hx + 0.5;
    sy += hy + 0.5;
  }
  return { x: sx / hits.length / s, y: sy / hits.length / s, n: hits.length };
}

// Until the box has (or lacks) pixels of the class in a fresh screenshot.
export async function waitHas(page, seconds, kind, box, what) {
  await waitFor(seconds, async () => countKind(await screenshot(page), kind, ...box) > 0, what);
}
export async function waitLacks(page, seconds, kind, box, what) {
  await waitFor(seconds, async () => countKind(await screenshot(page), kind, ...box) === 0, what);
}

// Keys as a user types them: characters on the US keyboard through key
// events with their text; any other character (é) as a key event that
// carries only its text, as an input method sends it.
const NAMED = { space: ' ', plus: '+', minus: '-', asterisk: '*' };
export async function keys(page, ...names) {
  for (const name of names) {
    const ch = NAMED[name] ?? name;
    if (/^[\x20-\x7e]$/.test(ch)) {
      await page.keyboard.press(ch);
    } else {
      const cdp = await page.createCDPSession();
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
      await cdp.detach();
    }
  }
}

// Until the program has ended; returns its exit status.
export async function waitEnded(page, seconds, what) {
  try {
    await page.waitForFunction(() => window.orbeluneEnded === true, { timeout: seconds * 1000 });
  } catch {
    throw new Error(`${what}: the program did not end within ${seconds} s`);
  }
  return page.evaluate(() => window.orbeluneExitStatus);
}

// Screenshots of a run, kept in the build tree.
export function shotsDir() {
  const dir = path.join(process.env.ORBELUNE_BINARY_DIR || process.cwd(), 'web-shots');
  mkdirSync(dir, { recursive: true });
  return dir;
}
export async function keepShot(page, name) {
  const png = await page.screenshot({ type: 'png' }).catch(() => null);
  if (png) writeFileSync(path.join(shotsDir(), `${name}.png`), png);
}
