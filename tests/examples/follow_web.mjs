// The minimal example in headless Chromium, driven through the DevTools
// protocol over a pipe (no browser download, no extra module): the page is
// served from 127.0.0.1, real pointer events move the circle (its blue read
// back from the canvas at the computed place, the old place white again),
// and the q key ends the program (the page's end note shows).
//   node follow_web.mjs SERVE_MJS PAGE_DIR PAGE
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [, , serveScript, pageDir, page] = process.argv;
class Failure extends Error {}
const fail = (why) => {
  throw new Failure(why);
};

const server = spawn(process.execPath, [serveScript, pageDir], { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((resolve) => {
  server.stdout.once('data', (d) => resolve(String(d).split('\n')[0].trim()));
});
const profile = mkdtempSync(path.join(os.tmpdir(), 'orbelune-follow-'));
const args = ['--headless', '--disable-gpu', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
              '--window-size=800,600', 'about:blank'];
if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
const browser = spawn('chromium', args, { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
browser.stdio[3].on('error', () => {});
const ended = (child) =>
  child.exitCode !== null || child.signalCode !== null ? Promise.resolve() : new Promise((r) => child.once('exit', r));
// The browser writes to its profile until it has ended: it is asked to
// close (killed after 10 s), and the profile goes only once it is gone.
let finishing = false;
const finish = async (status) => {
  if (finishing) return;
  finishing = true;
  if (browser.exitCode === null && browser.signalCode === null) {
    browser.stdio[3].write(JSON.stringify({ id: 0, method: 'Browser.close' }) + '\0');
    const timer = setTimeout(() => browser.kill('SIGKILL'), 10000);
    await ended(browser);
    clearTimeout(timer);
  }
  server.kill();
  await ended(server);
  rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  process.exit(status);
};
setTimeout(() => {
  console.error('FAIL: no result within 90 s');
  finish(1);
}, 90000).unref();

// Messages are JSON, each ended by a NUL byte.
let next = 1;
const waiting = new Map();
let pending = '';
browser.stdio[4].on('data', (chunk) => {
  pending += chunk;
  let end;
  while ((end = pending.indexOf('\0')) >= 0) {
    const msg = JSON.parse(pending.slice(0, end));
    pending = pending.slice(end + 1);
    if (msg.id && waiting.has(msg.id)) {
      waiting.get(msg.id)(msg);
      waiting.delete(msg.id);
    }
  }
});
const send = (method, params = {}, sessionId) =>
  new Promise((resolve, reject) => {
    const id = next++;
    waiting.set(id, (msg) => (msg.error ? reject(new Error(`${method}: ${msg.error.message}`)) : resolve(msg.result)));
    browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });

try {
  const { targetInfos } = await send('Target.getTargets');
  const target = targetInfos.find((t) => t.type === 'page');
  const { sessionId } = await send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
  const page$ = (method, params) => send(method, params, sessionId);
  const evaluate = async (expression) =>
    (await page$('Runtime.evaluate', { expression, returnByValue: true })).result.value;
  // Waits are limited in time, not in tries: on a loaded machine one try
  // (a round trip to the page) may itself take long.
  const until = async (what, expression, seconds = 30) => {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await evaluate(expression)) return;
      await new Promise((r) => setTimeout(r, 50));
    }
    fail(`${what} never happened`);
  };

  await page$('Page.navigate', { url: base + page });
  await until('the canvas', "!!document.querySelector('canvas') && document.querySelector('canvas').width > 0");
  // The pointer counts only once the program runs: its first picture is drawn.
  await until('the first picture', '(window.orbeluneFrames | 0) > 0');
  const box = await evaluate(
    "(() => { const r = document.querySelector('canvas').getBoundingClientRect(); return [r.left, r.top]; })()");
  // The canvas's colour near (x, y) of the canvas: true when a pixel within
  // three pixels is the circle's blue (0.1, 0.3, 0.8).
  const blueNear = (x, y) =>
    evaluate(`(() => {
      const c = document.querySelector('canvas'), k = c.width / c.getBoundingClientRect().width;
      const d = c.getContext('2d').getImageData(Math.round((${x} - 3) * k), Math.round((${y} - 3) * k),
                                                Math.round(7 * k), Math.round(7 * k)).data;
      for (let i = 0; i < d.length; i += 4) if (d[i + 2] > 150 && d[i] < 100 && d[i + 1] < 130) return true;
      return false;
    })()`);
  const pointerAt = async (x, y) => {
    const end = Date.now() + 20000;
    while (Date.now() < end) {
      await page$('Input.dispatchMouseEvent', { type: 'mouseMoved', x: box[0] + x, y: box[1] + y });
      await new Promise((r) => setTimeout(r, 50));
      if (await blueNear(x + 40, y)) return;
    }
    fail(`no circle around the pointer at ${x} ${y}`);
  };

  await pointerAt(150, 120);
  await pointerAt(260, 200);
  if (await blueNear(190, 120)) fail('the circle of the earlier pointer position is still drawn');
  await page$('Input.dispatchKeyEvent', { type: 'keyDown', key: 'q', code: 'KeyQ', text: 'q' });
  await page$('Input.dispatchKeyEvent', { type: 'keyUp', key: 'q', code: 'KeyQ' });
  await until('the end after q', "!document.getElementById('ended').hidden");
  console.log('PASS follow in the browser');
  await finish(0);
} catch (e) {
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  await finish(1);
}
