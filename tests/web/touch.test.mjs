// unitcircle-web by touch alone on phones and tablets, and its controls by
// keyboard and screen reader: what each control does is read from the texts
// the program draws (its labels and read-outs) and the waves it strokes, as
// the page's canvas receives them in one repaint.
import assert from 'node:assert/strict';
import { keepShot, waitFor, waitForFrames } from './lib/harness.mjs';
import { session } from './lib/session.mjs';

const s = session();
const PHONE = { width: 390, height: 844, dpr: 3 };
// The least picture the page draws, scaled down to fit a smaller view.
const MIN_W = 672, MIN_H = 480;

// Every text and the points stroked in the last complete repaint, with the text's ink box in logical
// pixels and its height (the font's ascent and descent).
const recordPass = (page) => page.evaluateOnNewDocument(() => {
  const P = CanvasRenderingContext2D.prototype;
  let cur = { texts: [], points: 0 };
  window.lastPass = cur;
  window.passCopies = 0;
  const fillText = P.fillText, lineTo = P.lineTo, drawImage = P.drawImage, getImageData = P.getImageData;
  // The layer counts each repaint it completes.
  let frames = 0;
  Object.defineProperty(window, 'orbeluneFrames', {
    configurable: true,
    get: () => frames,
    set: (v) => {
      frames = v;
      if (window.firstPassAt === undefined) window.firstPassAt = performance.now();
      window.lastPass = cur;
      cur = { texts: [], points: 0 };
    },
  });
  P.fillText = function (t, x, y) {
    const m = this.measureText(t);
    cur.texts.push({ t: String(t), x0: x - m.actualBoundingBoxLeft, x1: x + m.actualBoundingBoxRight,
      y0: y - m.actualBoundingBoxAscent, y1: y + m.actualBoundingBoxDescent,
      h: m.fontBoundingBoxAscent + m.fontBoundingBoxDescent });
    return fillText.apply(this, arguments);
  };
  P.lineTo = function () {
    cur.points++;
    return lineTo.apply(this, arguments);
  };
  // Reading the canvas back (a copy of it, its pixels) costs a raster.
  P.drawImage = function (img) {
    if (img && img.id === 'canvas') window.passCopies++;
    return drawImage.apply(this, arguments);
  };
  P.getImageData = function () {
    if (this.canvas.id === 'canvas') window.passCopies++;
    return getImageData.apply(this, arguments);
  };
});

const lastPass = (page) => page.evaluate(() => window.lastPass);
const has = (pass, prefix) => pass.texts.some((t) => t.t.startsWith(prefix));
const number = (pass, re) => {
  for (const t of pass.texts) {
    const m = t.t.match(re);
    if (m) return Number(m[1]);
  }
  return NaN;
};
const angleOf = (pass) => number(pass, /^θ = arccos\(cosθ\) => (-?[\d.]+)°/);
const hypOf = (pass) => number(pass, /^hyp = √ \(cos² \+ sin²\) = (\d+)/);
const speedOf = (pass) => number(pass, /^vωθ = (\d+)%/);

// A phone or tablet: touch, no fine pointer, the page's viewport as a
// mobile browser takes it, the view exactly its size.
async function device(open, { width, height, dpr }) {
  const page = await open({ width, height, dpr, touch: true, mobile: true, exact: true, before: recordPass });
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, w: r.width, h: r.height, vw: innerWidth, vh: innerHeight };
  });
  box.scale = Math.min(1, Math.floor(box.w) / MIN_W, Math.floor(box.h) / MIN_H);
  box.W = Math.floor(Math.floor(box.w) / box.scale + 1e-6);
  box.H = Math.floor(Math.floor(box.h) / box.scale + 1e-6);
  page.box = box;
  return page;
}

// A logical point at DEG degrees, R logical pixels from the centre, in CSS
// pixels of the page.
function at(page, deg, r) {
  const b = page.box, a = (deg * Math.PI) / 180;
  const x = Math.floor(b.W / 2) + r * Math.cos(a), y = Math.floor(b.H / 2) - r * Math.sin(a);
  return [b.left + x * b.scale, b.top + y * b.scale];
}

async function tapButton(page, name) {
  const handle = await page.$(`xpath/.//button[normalize-space(.)=${JSON.stringify(name)}]`);
  assert.ok(handle, `no button "${name}"`);
  const r = await handle.boundingBox();
  assert.ok(r.width >= 44 && r.height >= 44, `"${name}" is ${r.width} x ${r.height} CSS px`);
  // As a finger taps: down for a moment, then up (a press of no time at
  // all right after a drag is sometimes no tap for the browser).
  await page.touchscreen.touchStart(r.x + r.width / 2, r.y + r.height / 2);
  await page.evaluate(() => new Promise((res) => setTimeout(res, 60)));
  await page.touchscreen.touchEnd();
}

// Until the last repaint satisfies COND.
async function until(page, cond, what, seconds = 20) {
  let pass;
  await waitFor(seconds, async () => cond((pass = await lastPass(page))), what);
  return pass;
}

// A drag as a finger makes it, resting a moment at its end before it lifts:
// a finger lifted while moving flings, and the next tap, which stops the
// fling, is no click.
async function drag(page, points) {
  await page.touchscreen.touchStart(...points[0]);
  for (const p of points.slice(1)) await page.touchscreen.touchMove(...p);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
  await page.touchscreen.touchEnd();
}

s.test('on a phone every control is reached by a tap and does what its key does', async (open) => {
  const page = await device(open, PHONE);
  assert.equal(await page.$eval('#controls-toggle', (b) => b.getAttribute('aria-expanded')), 'true', 'controls hidden on a phone');
  // The controls lie below the picture, never over it.
  const panel = await page.$eval('#controls', (n) => n.getBoundingClientRect().top);
  assert.ok(panel >= page.box.top + page.box.h - 1, 'the controls cover the picture');
  await tapButton(page, 'All six (*)');
  const LABELS = [['cos (1)', 'COS'], ['sin (2)', 'SIN'], ['tan (3)', 'TANθ'], ['cot (4)', 'COTθ'], ['sec (5)', 'SECθ'], ['csc (6)', 'CSCθ']];
  await drag(page, [at(page, 30, 60), at(page, 30, 110), at(page, 30, 160)]);
  await until(page, (p) => LABELS.every(([, l]) => has(p, l)), 'all six constructions after "All six (*)"');
  await tapButton(page, 'None (0)');
  await until(page, (p) => LABELS.every(([, l]) => !has(p, l)), 'constructions left after "None (0)"');
  // Each construction comes and goes with its button.
  for (const [button, label] of LABELS) {
    await tapButton(page, button);
    await until(page, (p) => has(p, label), `no ${label} after "${button}"`);
    await tapButton(page, button);
    await until(page, (p) => !has(p, label), `${label} stays after "${button}" again`);
  }
  await tapButton(page, 'All six (*)');

  // Rotation: the angle runs on, counter-clockwise, and the waves grow.
  await tapButton(page, 'Rotation (r)');
  const a0 = angleOf(await until(page, (p) => has(p, 'vωθ'), 'no rate lines after "Rotation (r)"'));
  const p1 = await until(page, (p) => angleOf(p) !== a0 && p.points > 0, 'the angle does not move');
  const speed = speedOf(p1);
  await tapButton(page, 'Faster (+)');
  await until(page, (p) => speedOf(p) > speed, 'the speed read-out does not rise after "Faster (+)"');
  await tapButton(page, 'Slower (−)');
  await tapButton(page, 'Slower (−)');
  await until(page, (p) => speedOf(p) < speed, 'the speed read-out does not fall after "Slower (−)"');
  await tapButton(page, 'Faster (+)');
  // The direction: the sine of P changes sign the other way round.
  const trend = async () => {
    const a = angleOf(await lastPass(page));
    await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
    const b = angleOf(await lastPass(page));
    return Math.sign(((b - a + 540) % 360) - 180);
  };
  const before = await trend();
  await tapButton(page, 'Reverse (d)');
  await waitFor(20, async () => (await trend()) === -before, 'the direction did not reverse after "Reverse (d)"');
  // Clear: the waves start again from nothing.
  const full = (await until(page, (p) => p.points > 400, 'the waves do not grow', 30)).points;
  await tapButton(page, 'Clear waves (c)');
  await until(page, (p) => p.points < full / 2, 'the waves stay after "Clear waves (c)"');
  await tapButton(page, 'Rotation (r)');
  const stopped = async () => {
    const a = angleOf(await lastPass(page));
    await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
    return angleOf(await lastPass(page)) === a;
  };
  await waitFor(20, stopped, 'rotation goes on after "Rotation (r)"');

  // Space: waves of the finger's movement, recorded until pressed again.
  // Recording starts from no samples, then grows as the finger moves P.
  const still = (await lastPass(page)).points;
  await tapButton(page, 'Record (space)');
  const empty = (await until(page, (p) => p.points < still, 'recording does not start afresh')).points;
  const arc = [];
  for (let deg = 30; deg <= 120; deg += 5) arc.push(at(page, deg, 150));
  await drag(page, arc);
  await until(page, (p) => p.points > empty + 50 && Math.abs(angleOf(p) - 120) < 1.5, 'no waves recorded from the finger');
  await tapButton(page, 'Record (space)');
  await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
  const kept = (await lastPass(page)).points;
  const more = [];
  for (let deg = 130; deg <= 200; deg += 5) more.push(at(page, deg, 150));
  await drag(page, more);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
  assert.equal((await lastPass(page)).points, kept, 'recording goes on after "Record (space)"');
  await keepShot(page, 'touch-phone');
});

// A finger lifted while it still moves: the browser glides on, and makes
// no click of the next tap, which stops the glide.
async function flick(page, points) {
  await page.touchscreen.touchStart(...points[0]);
  for (const p of points.slice(1)) await page.touchscreen.touchMove(...p);
  await page.touchscreen.touchEnd();
}

s.test('a tap right after a quick swipe on the picture presses its button once', async (open) => {
  const page = await device(open, PHONE);
  await tapButton(page, 'None (0)');
  await until(page, (p) => !has(p, 'COS'), 'COS after "None (0)"');
  for (const [button, shown] of [['cos (1)', true], ['cos (1)', false], ['Controls', null]]) {
    await flick(page, [at(page, 30, 120), at(page, 45, 160)]);
    await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
    await tapButton(page, button);
    if (shown === null) {
      await waitFor(10, () => page.$eval('#controls-toggle', (b) => b.getAttribute('aria-expanded') === 'false'),
                    'the panel stays open after "Controls"');
      continue;
    }
    await until(page, (p) => has(p, 'COS') === shown, `COS ${shown ? 'not shown' : 'still shown'} after "${button}"`);
    // Once only: the click that may follow the tap presses nothing more.
    await page.evaluate(() => new Promise((r) => setTimeout(r, 500)));
    assert.equal(has(await lastPass(page), 'COS'), shown, `"${button}" pressed twice by one tap`);
  }
});

s.test('a finger sets the angle alone, and the radius with "Radius by finger"', async (open) => {
  const page = await device(open, PHONE);
  await drag(page, [at(page, 40, 20), at(page, 40, 60), at(page, 40, 100)]);
  const start = await until(page, (p) => Math.abs(angleOf(p) - 40) < 1.5, 'P does not follow the finger to 40°');
  const hyp = hypOf(start);
  // Angle alone: P goes to the finger's direction, its distance stays.
  await drag(page, [at(page, 100, 60), at(page, 110, 50), at(page, 120, 40)]);
  const moved = await until(page, (p) => Math.abs(angleOf(p) - 120) < 1.5, 'P does not follow the finger to 120°');
  assert.equal(hypOf(moved), hyp, 'the radius followed the finger without "Radius by finger"');
  await tapButton(page, 'Radius by finger');
  await waitFor(10, () => page.$eval('[data-touch-radius]', (b) => b.getAttribute('aria-pressed') === 'true'), 'not pressed');
  await drag(page, [at(page, 60, 120), at(page, 60, 90), at(page, 60, 80)]);
  await until(page, (p) => Math.abs(angleOf(p) - 60) < 1.5 && Math.abs(hypOf(p) - 80) <= 2, 'the radius does not follow the finger');
  await tapButton(page, 'Radius by finger');
  await waitFor(10, () => page.$eval('[data-touch-radius]', (b) => b.getAttribute('aria-pressed') === 'false'), 'still pressed');
  await drag(page, [at(page, 30, 60), at(page, 30, 100), at(page, 30, 140)]);
  const last = await until(page, (p) => Math.abs(angleOf(p) - 30) < 1.5, 'P does not follow the finger to 30°');
  assert.ok(Math.abs(hypOf(last) - 80) <= 2, `the radius changed with the toggle off: ${hypOf(last)}`);
});

const DEVICES = [
  { name: 'phone upright', width: 390, height: 844, dpr: 3 },
  { name: 'small phone upright', width: 360, height: 640, dpr: 3 },
  { name: 'phone on its side', width: 844, height: 390, dpr: 3 },
  { name: 'tablet on its side', width: 1024, height: 768, dpr: 2 },
  { name: 'tablet upright', width: 768, height: 1024, dpr: 2 },
];

s.test('every drawn text lies in the view and is at least 8 CSS px high on phones and tablets', async (open) => {
  for (const d of DEVICES) {
    const page = await device(open, d);
    const b = page.box;
    // Nothing to scroll, the picture inside the view.
    const doc = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
    assert.ok(doc[0] <= b.vw && doc[1] <= b.vh, `${d.name}: the page scrolls (${doc})`);
    assert.ok(b.left >= 0 && b.top >= 0 && b.left + b.w <= b.vw + 0.5 && b.top + b.h <= b.vh + 0.5, `${d.name}: the picture leaves the view`);
    await tapButton(page, 'All six (*)');
    // At 60 degrees every construction's label lies in a picture of any shape.
    await drag(page, [at(page, 60, 60), at(page, 60, 110), at(page, 60, 160)]);
    await tapButton(page, 'Rotation (r)');
    await tapButton(page, 'Rotation (r)');  // stopped again at once, the rate lines shown
    const pass = await until(page, (p) => has(p, 'vωθ') && has(p, 'CSCθ') && has(p, 'cotθ'), `${d.name}: no complete picture`);
    for (const t of pass.texts) {
      const where = `${d.name}: "${t.t}" at ${t.x0.toFixed(1)}..${t.x1.toFixed(1)}, ${t.y0.toFixed(1)}..${t.y1.toFixed(1)} of ${b.W} x ${b.H}`;
      // The program clamps a label to the right edge by its measured width,
      // the sum of its characters' advances, which can fall short of the
      // string's own by a few pixels.
      assert.ok(t.x0 >= 0 && t.y0 >= 0 && t.x1 <= b.W + 4 && t.y1 <= b.H, `${where} leaves the view`);
      assert.ok(t.h * b.scale >= 8, `${where} is ${(t.h * b.scale).toFixed(2)} CSS px high`);
    }
    await page.close();
  }
});

const KEYS = ['Rotation (r)', 'Faster (+)', 'Slower (−)', 'Reverse (d)', 'Record (space)', 'Clear waves (c)',
              'All six (*)', 'None (0)', 'cos (1)', 'sin (2)', 'tan (3)', 'cot (4)', 'sec (5)', 'csc (6)'];

// The layer still keeps Tab for the program (its key-down answers "prevent"
// for it), so the browser never moves the focus with it.
s.test('the controls are reached by Tab', async (open) => {
  const page = await open({ width: 1000, height: 700 });
  const names = [];
  for (let i = 0; i < 20; i++) {
    await page.keyboard.press('Tab');
    const name = await page.evaluate(() => (document.activeElement.tagName === 'BUTTON' ? document.activeElement.textContent.trim() : null));
    if (name && names.includes(name)) break;
    if (name) names.push(name);
  }
  assert.equal(names[0], 'Controls');
  for (const k of KEYS) assert.ok(names.includes(k), `Tab does not reach "${k}": ${names.join(', ')}`);
});

s.test('the controls are named for screen readers and pressed by Enter or Space', async (open) => {
  const page = await open({ width: 1000, height: 700, before: recordPass });
  const focus = (name) => page.evaluate((n) => [...document.querySelectorAll('#controls button')].find((b) => b.textContent.trim() === n).focus(), name);
  // Enter on the toggle shows or hides the rest. (Headless Chromium has no
  // hovering pointer: the controls show from the start.)
  const expanded = () => page.evaluate(() => [document.getElementById('controls-toggle').getAttribute('aria-expanded'),
                                              !document.getElementById('controls-panel').hidden]);
  await focus('Controls');
  const open0 = (await expanded())[0] === 'true';
  for (const want of [!open0, open0, true]) {
    if ((await expanded())[0] !== String(want)) await page.keyboard.press('Enter');
    assert.deepEqual(await expanded(), [String(want), want], 'Enter on the toggle');
  }
  // What a screen reader gets: the buttons by name, in their groups.
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const found = [];
  const walk = (n) => {
    if (n.role === 'button') found.push(n.name);
    if (n.role === 'group') found.push(`group ${n.name}`);
    for (const c of n.children || []) walk(c);
  };
  walk(tree);
  for (const k of [...KEYS, 'Controls', 'group Motion', 'group Waves and ratios']) assert.ok(found.includes(k), `"${k}" not in the accessibility tree: ${found.join(', ')}`);
  // Enter and Space on a button press it once: the key goes to the program
  // once, not a second time as a key of its own.
  await page.mouse.move(600, 250);
  await focus('All six (*)');
  await page.keyboard.press('Enter');
  await until(page, (p) => has(p, 'COTθ') && has(p, 'TANθ'), 'Enter on "All six (*)" did nothing');
  for (const [button, label] of [['cot (4)', 'COTθ'], ['tan (3)', 'TANθ']]) {
    for (const key of ['Enter', 'Space']) {
      await focus(button);
      await page.keyboard.press(key);
      await until(page, (p) => !has(p, label), `${key} on "${button}" did nothing`);
      await page.keyboard.press(key);
      await until(page, (p) => has(p, label), `${key} twice on "${button}" did not bring ${label} back`);
    }
  }
  // Space pressed a button and never started recording the waves: the
  // picture stands still.
  const a = (await lastPass(page)).points;
  await page.evaluate(() => new Promise((r) => setTimeout(r, 400)));
  assert.equal((await lastPass(page)).points, a, 'Space on a button also reached the program');
});

s.test('the blinking caret costs the canvas nothing while the picture rotates', async (open) => {
  const page = await device(open, PHONE);
  await tapButton(page, 'All six (*)');
  await tapButton(page, 'Rotation (r)');
  const n = await page.evaluate(() => window.orbeluneFrames);
  await page.evaluate(() => (window.passCopies = 0));
  // The caret shows within the first ten seconds (each repaint sets it anew).
  await waitFor(5, () => page.evaluate(() => {
    const c = document.getElementById('orbelune-caret');
    return !!c && getComputedStyle(c).display !== 'none';
  }), 'no caret');
  await waitForFrames(page, 30, 20, 'repaints while rotating', n);
  assert.equal(await page.evaluate(() => window.passCopies), 0, 'the canvas was read back while the caret blinked');
  // After ten seconds it is gone for good: hidden through a whole blink.
  // (The program starts its ten seconds just before its first repaint.)
  await page.evaluate(() => new Promise((r) => setTimeout(r, Math.max(0, window.firstPassAt + 10500 - performance.now()))));
  for (let i = 0; i < 15; i++) {
    const shown = await page.evaluate(() => {
      const c = document.getElementById('orbelune-caret');
      return !!c && getComputedStyle(c).display !== 'none';
    });
    assert.ok(!shown, 'the caret shows after ten seconds');
    await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
  }
});
