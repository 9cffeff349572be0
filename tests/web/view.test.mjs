// The page as a browser shows it: touch, a high-density screen, the Greek
// letters and the degree sign, and a view that changes size.
import assert from 'node:assert/strict';
import { countKind, geometry, keys, pointAt, screenshot, waitFor, waitForFrames, waitHas, waitLacks } from './lib/harness.mjs';
import { compareStrips } from './lib/strips.mjs';
import { session } from './lib/session.mjs';

const s = session();
const VIEW = { width: 800, height: 600 };
const cosLegAt = (g, dx) => [g.CX + dx - 2, g.CY - 2, 5, 6];

// All six ratios with the pointer at 20 degrees, far out: P on the limit
// circle; the picture once the secant construction at 20 degrees shows.
async function fixedState(page) {
  await keys(page, 'asterisk');
  await page.mouse.move(...pointAt(page.geometry, 20, 150));
  await waitHas(page, 20, 'olive', [page.geometry.CX + page.geometry.L - 10, 0, 40, page.geometry.CY], 'no secant construction');
  return screenshot(page);
}

s.test('a finger drag moves P and, when the page asks, sets the radius', { page: { ...VIEW, touch: true } }, async (open) => {
  const page = await open();
  const g = page.geometry;
  // What the page's "Radius by finger" control asks of the layer.
  await page.evaluate(() => window.dispatchEvent(new CustomEvent('orbelune:touch-radius', { detail: true })));
  const touchDrag = async (deg, radii) => {
    await page.touchscreen.touchStart(...pointAt(g, deg, radii[0]));
    for (const r of radii.slice(1)) await page.touchscreen.touchMove(...pointAt(g, deg, r));
    await page.touchscreen.touchEnd();
  };
  // At 160 degrees the cosine leg is left of the centre, out to 100 cos 20.
  await touchDrag(160, [60, 80, 100]);
  await waitHas(page, 20, 'red', cosLegAt(g, -82), 'no cosine leg left of the centre after the touch');
  await waitLacks(page, 20, 'red', cosLegAt(g, -112), 'the leg reaches past the radius the touch set');
  // Again at 20 degrees and out to 150: P follows the finger to the right.
  await touchDrag(20, [100, 150]);
  await waitHas(page, 20, 'red', cosLegAt(g, 130), 'P did not follow the finger');
  assert.equal(countKind(await screenshot(page), 'red', ...cosLegAt(g, -82)), 0, 'the cosine leg stayed on the left');
});

s.test('device pixel ratio 2: twice the backing store, the same picture', async (open) => {
  const one = await open(VIEW);
  const a = await fixedState(one);
  await one.close();
  const two = await open({ ...VIEW, dpr: 2 });
  const store = await two.evaluate(() => {
    const c = document.querySelector('canvas');
    return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
  });
  assert.deepEqual(store, { w: 1600, h: 1200, cw: 800, ch: 600 });
  const b = await fixedState(two);
  assert.equal(b.width, 1600);
  const { report, bad } = compareStrips(two.geometry, a, b, 1.0, ['ratio 1', 'ratio 2']);
  assert.deepEqual(bad, [], report.join('\n'));
});

s.test('θ, φ, π and ° are drawn with glyphs of their own', async (open) => {
  const page = await open({
    ...VIEW,
    before: (p) => p.evaluateOnNewDocument(() => {
      window.drawnTexts = [];
      const fill = CanvasRenderingContext2D.prototype.fillText;
      CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
        window.drawnTexts.push({ text: String(text), font: this.font });
        return fill.call(this, text, ...rest);
      };
    }),
  });
  await fixedState(page);
  // Each character drawn by the program, in the font it was drawn with,
  // looks different from a character the font has no glyph for.
  const found = await page.evaluate(() => {
    const out = {};
    const c = document.createElement('canvas');
    c.width = 64;
    c.height = 64;
    const ctx = c.getContext('2d', { willReadFrequently: true });
    const look = (ch, font) => {
      ctx.clearRect(0, 0, 64, 64);
      ctx.font = font;
      ctx.fillStyle = '#000';
      ctx.fillText(ch, 8, 40);
      return Array.from(ctx.getImageData(0, 0, 64, 64).data).join();
    };
    for (const ch of ['\u03b8', '\u03c6', '\u03c0', '\u00b0']) {
      const hit = window.drawnTexts.find((t) => t.text.includes(ch));
      if (!hit) {
        out[ch] = 'not drawn';
        continue;
      }
      const glyph = look(ch, hit.font), none = look('\u0378', hit.font), blank = look(' ', hit.font);
      out[ch] = glyph === none ? `no glyph in ${hit.font}` : glyph === blank ? `blank in ${hit.font}` : 'ok';
    }
    return out;
  });
  assert.deepEqual(found, { '\u03b8': 'ok', '\u03c6': 'ok', '\u03c0': 'ok', '\u00b0': 'ok' });
});

s.test('resizing the view resizes the picture', async (open) => {
  const page = await open(VIEW);
  // The page's controls take what the view has beyond the picture: folded
  // away, one row whatever the width.
  await page.evaluate(() => {
    const t = document.getElementById('controls-toggle');
    if (t && t.getAttribute('aria-expanded') === 'true') t.click();
  });
  const [ew, eh] = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    return [innerWidth - c.clientWidth, innerHeight - c.clientHeight];
  });
  for (const [w, h] of [[1000, 700], [680, 490], [801, 603]]) {
    await page.setViewport({ width: w + ew, height: h + eh });
    const g = geometry(w, h);
    page.geometry = g;
    await waitFor(20, () => page.evaluate((ww, hh) => {
      const c = document.querySelector('canvas');
      return c.clientWidth === ww && c.clientHeight === hh && c.width === ww && c.height === hh;
    }, w, h), `the canvas did not take the view's size ${w} x ${h}`);
    // The pointer far out: P on the limit circle of the new size.
    await page.mouse.move(...pointAt(g, 20, 300));
    await waitHas(page, 20, 'red', cosLegAt(g, Math.trunc((g.L * 9) / 10)), `${w} x ${h}: P not on the new limit circle`);
    await waitLacks(page, 20, 'red', [g.CX + g.L + 3, g.CY - 2, 20, 6], `${w} x ${h}: the cosine leg reaches past the new limit`);
  }
});

// Changes of the device pixel ratio keep one query of the ratio: at the end
// one listener is removed, not one for every change there was.
s.test('a changing pixel ratio keeps one ratio query', async (open) => {
  const page = await open({
    ...VIEW,
    before: (p) => p.evaluateOnNewDocument(() => {
      window.ratioRemovals = 0;
      // The queries of the ratio the page makes, so that the case can say
      // "changed" as a move to another screen does (an emulated ratio does not).
      window.ratioQueries = [];
      const match = window.matchMedia.bind(window);
      window.matchMedia = (q) => {
        const mq = match(q);
        if (/resolution/.test(q)) window.ratioQueries.push(mq);
        return mq;
      };
      const remove = MediaQueryList.prototype.removeEventListener;
      MediaQueryList.prototype.removeEventListener = function (type, ...rest) {
        if (type === 'change' && window.orbeluneEnded === false && window.countRemovals) window.ratioRemovals++;
        return remove.call(this, type, ...rest);
      };
    }),
  });
  const vp = page.viewport();
  for (const dpr of [2, 1, 1.5, 3, 1, 2, 1]) {
    await page.setViewport({ ...vp, deviceScaleFactor: dpr });
    await waitFor(20, () => page.evaluate((d) => {
      const c = document.querySelector('canvas');
      return c.width === Math.round(c.getBoundingClientRect().width * d);
    }, dpr), `the canvas did not follow the ratio ${dpr}`);
    await page.evaluate(() => window.ratioQueries[window.ratioQueries.length - 1].dispatchEvent(new Event('change')));
  }
  await page.evaluate(() => (window.countRemovals = true));
  await keys(page, 'q');
  await waitFor(20, () => page.evaluate(() => window.orbeluneEnded), 'the program did not end');
  const removed = await page.evaluate(() => window.ratioRemovals);
  assert.ok(removed <= 1, `${removed} ratio listeners removed at the end`);
});

// A view too large for a backing store at its ratio draws at a lower one,
// and a context the browser drops and gives back is repainted.
s.test('a huge view is drawn at a ratio the canvas can hold, and a restored context repaints', async (open) => {
  const page = await open({ width: 800, height: 600 });
  await page.setViewport({ width: 12000, height: 12000, deviceScaleFactor: 2 });
  await waitFor(30, () => page.evaluate(() => document.querySelector('canvas').getBoundingClientRect().width >= 11000),
                'the canvas did not take the huge view');
  const look = () => page.evaluate(() => {
    const c = document.querySelector('canvas'), ctx = c.getContext('2d');
    // The horizontal axis through the centre: grey, not the blank white.
    const row = ctx.getImageData(0, Math.floor(c.height / 2), c.width, 2).data;
    let drawn = 0;
    for (let i = 0; i < row.length; i += 4) if (row[i] < 250) drawn++;
    return { w: c.width, h: c.height, lost: ctx.isContextLost ? ctx.isContextLost() : false, drawn };
  });
  let store;
  await waitFor(60, async () => (store = await look()).drawn > store.w / 2, 'the huge picture stays blank').catch((err) => {
    err.message += ` (backing store ${store.w} x ${store.h}, lost ${store.lost})`;
    throw err;
  });
  assert.ok(store.w <= 16384 && store.h <= 16384 && store.w * store.h <= 67108864, `backing store ${store.w} x ${store.h}`);
  assert.equal(store.lost, false);
  assert.ok(store.drawn > store.w / 2, `the huge picture is blank (${store.drawn} of ${store.w} pixels drawn)`);
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
  await waitFor(30, async () => (store = await look()).w < 1000 && store.drawn > store.w / 2, 'back to 800 x 600');
  // Nothing more to repaint; then the context comes back and the picture
  // is drawn again.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const m = await page.evaluate(() => window.orbeluneFrames);
  await page.evaluate(() => document.querySelector('canvas').dispatchEvent(new Event('contextrestored')));
  await waitForFrames(page, 1, 20, 'a repaint after the context came back', m);
});
