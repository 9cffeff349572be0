// The web layer through a probe program (probe.cpp) in headless Chromium:
// text that is not UTF-8 reaches the canvas only as valid text, read as
// Latin-1 as on the desktop; shapes far outside the canvas and points that
// are not finite draw nothing wrong; typed characters arrive with their code
// points; timed calls with zero and negative periods are never scheduled.
import assert from 'node:assert/strict';
import { countKind, keys, screenshot, waitEnded, waitFor } from './lib/harness.mjs';
import { session } from './lib/session.mjs';

const s = session({ dir: process.env.ORBELUNE_WEB_PROBE_DIR });
const VIEW = { width: 640, height: 480, html: 'web-probe.html' };

// Every string handed to fillText, kept by the page.
const recordTexts = (page) =>
  page.evaluateOnNewDocument(() => {
    window.probeTexts = [];
    const fill = CanvasRenderingContext2D.prototype.fillText;
    CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
      window.probeTexts.push(String(text));
      return fill.call(this, text, ...rest);
    };
  });

const line = (page, re) => page.lines.find((l) => re.test(l));

s.test('text that is not UTF-8 reaches the canvas as valid text', async (open) => {
  const page = await open({ ...VIEW, before: recordTexts });
  const texts = await page.evaluate(() => window.probeTexts.map((t) => ({ t, ok: t.isWellFormed() })));
  for (const { t, ok } of texts) assert.ok(ok, `not well-formed text reached the canvas: ${JSON.stringify(t)}`);
  const drawn = texts.map((x) => x.t);
  for (const want of [
    'caf\u00e9',                     // Latin-1 é
    '\u00ff\u00fe end',              // bytes that are no UTF-8 at all
    '\u03b8 ok',                     // valid UTF-8 stays as it is
    '\u00ed\u00a0\u0080 surrogate',  // an encoded surrogate is no UTF-8
    '\u00c0\u00af overlong',
    '\u03b8\u03c6\u03c0\u00b0',      // θφπ° through %lc
  ]) {
    assert.ok(drawn.includes(want), `${JSON.stringify(want)} not drawn; drawn: ${JSON.stringify(drawn)}`);
  }
  await keys(page, 'q');
  assert.equal(await waitEnded(page, 20, 'q'), 0);
});

s.test('far-away and non-finite coordinates draw nothing wrong', async (open) => {
  for (const dpr of [1, 2]) {
    const page = await open({ ...VIEW, dpr });
    const img = await screenshot(page);
    const { width: W, height: H } = VIEW;
    // Red: row 200 across the whole width, nowhere else.
    assert.equal(countKind(img, 'red', 0, 0, W, 198) + countKind(img, 'red', 0, 203, W, H - 203), 0,
                 `dpr ${dpr}: red off row 200`);
    for (const x of [1, 100, 299, 301, W - 2]) {
      assert.ok(countKind(img, 'red', x, 198, 1, 5) > 0, `dpr ${dpr}: no red line at x ${x}`);
    }
    // Blue: column 250 from top to bottom, and row 300 from 100 to 200.
    const blueOff = countKind(img, 'blue', 0, 0, 247, 297) + countKind(img, 'blue', 253, 0, W - 253, H) +
                    countKind(img, 'blue', 0, 303, 247, H - 303) + countKind(img, 'blue', 0, 297, 97, 6) +
                    countKind(img, 'blue', 204, 297, 43, 6);
    assert.equal(blueOff, 0, `dpr ${dpr}: blue where nothing blue was drawn`);
    for (const y of [1, 100, 199, 400, H - 2]) {
      assert.ok(countKind(img, 'blue', 248, y, 5, 1) > 0, `dpr ${dpr}: no blue line at y ${y}`);
    }
    // Green: every green shape lies outside the canvas or is not finite.
    assert.equal(countKind(img, 'green', 0, 0, W, H), 0, `dpr ${dpr}: green drawn`);
    await page.close();
  }
});

s.test('keys arrive with their code points', async (open) => {
  const page = await open(VIEW);
  await keys(page, 'é', 'a', 'Q');
  await waitFor(20, () => line(page, /^key 81$/), 'Q did not arrive');
  const got = page.lines.filter((l) => l.startsWith('key ')).slice(0, 3);
  assert.deepEqual(got, ['key 233', 'key 97', 'key 81']);
  // Escape is a special key, not a character (Tab is the browser's:
  // input.test.mjs).
  await page.keyboard.press('Escape');
  await waitFor(20, () => line(page, /^skey 16 0$/), 'Escape did not arrive as a special key');
  assert.ok(line(page, /^skey 16 1$/), `no Escape: ${page.lines.join(' | ')}`);
  assert.ok(!page.lines.some((l) => /^key 27$/.test(l)), `Escape arrived as a character: ${page.lines.join(' | ')}`);
  await keys(page, 'q');
  assert.equal(await waitEnded(page, 20, 'q'), 0);
  await waitFor(10, () => line(page, /^destroyed$/), 'the program ended without its shutdown');
});

s.test('the mouse cursors the program sets show on the canvas by their CSS names', async (open) => {
  const page = await open(VIEW);
  const cursor = () => page.evaluate(() => getComputedStyle(document.getElementById('canvas')).cursor);
  for (const [key, code, css] of [['W', 31, 'wait'], ['T', 30, 'text']]) {
    await keys(page, key);
    await waitFor(20, () => line(page, new RegExp(`^cursor ${code}$`)), `${key}: no cursor set`);
    assert.equal(await cursor(), css, `${key}: the canvas's cursor`);
  }
  await keys(page, 'q');
  assert.equal(await waitEnded(page, 20, 'q'), 0);
});

s.test('timed calls: zero and negative periods schedule nothing', async (open) => {
  const page = await open(VIEW);
  for (const [what, want] of [['0', 0], ['-5', 0], ['INT_MIN', 0], ['null', 0], ['50', 1]]) {
    assert.ok(line(page, new RegExp(`^timed_call ${what} -> ${want}$`)), `timed_call ${what}: ${page.lines.join(' | ')}`);
  }
  await waitFor(20, () => line(page, /^tick 4 /), 'the 50 ms call did not fire four times');
  const at = page.lines.filter((l) => l.startsWith('tick ')).map((l) => Number(l.match(/at ([\d.]+) ms/)[1]));
  // One period after the call, then one period after each firing.
  assert.ok(at[0] >= 45, `first call after ${at[0]} ms`);
  for (let i = 1; i < at.length; i++) assert.ok(at[i] - at[i - 1] >= 45, `calls ${at.join(', ')} ms`);
  // Four periods more: the call that answered 0 is not called again, and
  // the calls of zero and negative periods never fire.
  await page.evaluate(() => new Promise((r) => setTimeout(r, 200)));
  assert.equal(page.lines.filter((l) => l.startsWith('tick ')).length, 4);
  assert.ok(!page.lines.some((l) => l.startsWith('fired')), page.lines.join(' | '));
  await keys(page, 'q');
  assert.equal(await waitEnded(page, 20, 'q'), 0);
});

// A block caret and a screen copy far larger than the view: what reaches the
// page is cut to the canvas (no canvas larger than the picture's, a caret
// inside it), and the picture outside the copy's part stays as it was.
s.test('a huge block caret and a huge screen copy are cut to the view', async (open) => {
  const page = await open({
    ...VIEW,
    dpr: 2,
    before: (p) => p.evaluateOnNewDocument(() => {
      window.largestCanvas = 0;
      const width = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, 'width');
      const height = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, 'height');
      const note = (c) => {
        if (c.id !== 'canvas') window.largestCanvas = Math.max(window.largestCanvas, c.width * c.height);
      };
      Object.defineProperty(HTMLCanvasElement.prototype, 'width', { ...width, set(v) { width.set.call(this, v); note(this); } });
      Object.defineProperty(HTMLCanvasElement.prototype, 'height', { ...height, set(v) { height.set.call(this, v); note(this); } });
    }),
  });
  await keys(page, 'B', 'C');
  await waitFor(20, () => line(page, /^copied 1$/), `the copy: ${page.lines.join(' | ')}`);
  const got = await page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    const k = document.getElementById('orbelune-caret');
    const kr = k && getComputedStyle(k).display !== 'none' ? k.getBoundingClientRect() : null;
    return { store: c.width * c.height, largest: window.largestCanvas, canvas: [r.left, r.top, r.right, r.bottom],
      caret: kr && [kr.left, kr.top, kr.right, kr.bottom] };
  });
  assert.ok(got.largest <= got.store, `a copy of ${got.largest} pixels for a canvas of ${got.store}`);
  assert.ok(got.caret, 'no caret');
  const [l, t, r, b] = got.canvas;
  assert.ok(got.caret[0] >= l && got.caret[1] >= t && got.caret[2] <= r && got.caret[3] <= b, `caret ${got.caret} beyond the canvas ${got.canvas}`);
  // The copy put back left the canvas's picture as it was (the caret over
  // it inverts what the screen shows): the red line on row 200.
  const red = await page.evaluate(() => {
    const d = document.getElementById('canvas').getContext('2d').getImageData(800, 396, 1, 10).data;
    for (let i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] < 60 && d[i + 2] < 60) return true;
    return false;
  });
  assert.ok(red, 'the picture is gone after the copy');
  await keys(page, 'q');
  assert.equal(await waitEnded(page, 20, 'q'), 0);
});
