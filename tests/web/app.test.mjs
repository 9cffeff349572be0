// The real unitcircle-web driven like a user in headless Chromium: mouse,
// keys with their text, pixels read from screenshots at positions computed
// from the geometry (the same checks as the GTK program's end-to-end cases).
// The cosine leg is dark red on the horizontal axis, the sine leg dark green
// on the vertical one, the waves run left of the vertical axis.
import assert from 'node:assert/strict';
import {
  countKind, frames, keepShot, keys, pointAt, screenshot, waitEnded, waitFor, waitForFrames, waitHas, waitLacks,
} from './lib/harness.mjs';
import { session } from './lib/session.mjs';

const s = session();
const VIEW = { width: 800, height: 600 };

// Boxes (CSS pixels) as the GTK cases use them.
const cosLegAt = (g, dx) => [g.CX + dx - 2, g.CY - 2, 5, 6];
const sinLegAbove = (g, dy) => [g.CX - 2, g.CY - dy - 2, 6, 5];
const waveColumn = (g) => [g.CX - 40, 0, 3, g.H];

async function pointer(page, deg, r) {
  await page.mouse.move(...pointAt(page.geometry, deg, r));
}

// The first picture with P at 20 degrees.
async function startAt20(open) {
  const page = await open(VIEW);
  await pointer(page, 20, 150);
  await waitHas(page, 20, 'red', cosLegAt(page.geometry, 40), 'no cosine leg right of the centre');
  return page;
}

// The right end of the cosine leg: the last dark-red pixel on the axis
// right of the centre (P is kept in the first quadrant where it is used).
function cosLegEnd(img, g) {
  for (let x = g.CX + g.L + 5; x > g.CX + 3; x--) {
    if (countKind(img, 'red', x, g.CY - 2, 1, 6) > 0) return x;
  }
  return g.CX;
}

// q, x or Q ends the program with status 0: the loop stops, the note shows
// under the canvas, and nothing more is drawn.
async function quitWith(page, key) {
  await keys(page, key);
  const status = await waitEnded(page, 30, `${key} did not end the program`);
  assert.equal(status, 0, `${key} ended the program with status ${status}`);
  const note = await page.evaluate(() => document.body.innerText);
  assert.match(note, /Orbelune has ended\. Reload the page to start it again\./);
  const n = await frames(page);
  await pointer(page, 200, 150);
  await keys(page, 'r');
  // Thirty of the browser's own frames later, still no repaint pass.
  await page.evaluate(() => new Promise((done) => {
    let k = 0;
    const tick = () => (++k >= 30 ? done() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }));
  assert.equal(await frames(page), n, 'the program drew after it ended');
}

s.test('pointer', async (open) => {
  const page = await open(VIEW);
  const g = page.geometry;
  assert.equal(await page.title(), 'Orbelune: Unit Circle');
  // The page's icon is served as an image.
  const icon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel~="icon"]');
    if (!link) return 'no icon link';
    const r = await fetch(link.href);
    return r.ok ? r.headers.get('content-type') : `status ${r.status}`;
  });
  assert.match(icon, /^image\//, `the icon: ${icon}`);
  assert.doesNotMatch(await page.evaluate(() => document.body.innerText), /has ended/);
  // P follows the pointer's angle: the cosine leg swaps sides.
  await pointer(page, 20, 150);
  await waitHas(page, 20, 'red', cosLegAt(g, 40), 'no cosine leg right of the centre');
  await keepShot(page, 'pointer-right');
  await pointer(page, 160, 150);
  await waitHas(page, 20, 'red', cosLegAt(g, -42), 'no cosine leg left of the centre');
  assert.equal(countKind(await screenshot(page), 'red', ...cosLegAt(g, 40)), 0, 'the cosine leg stayed on the right');
  // Below the axis the sine leg hangs down.
  await pointer(page, 250, 150);
  await waitHas(page, 20, 'green', [g.CX - 2, g.CY + 38, 6, 5], 'no sine leg below the centre');
  await keepShot(page, 'pointer-below');
  await quitWith(page, 'q');
});

s.test('drag', async (open) => {
  const page = await open(VIEW);
  const g = page.geometry;
  // A left drag sets the radius: the cosine leg ends at 100 cos 20.
  await pointer(page, 20, 150);
  await waitHas(page, 20, 'red', cosLegAt(g, Math.trunc((g.L * 9) / 10)), 'P not on the limit circle');
  await pointer(page, 20, 60);
  await page.mouse.down();
  await pointer(page, 20, 80);
  await pointer(page, 20, 100);
  await page.mouse.up();
  await waitLacks(page, 20, 'red', cosLegAt(g, 112), 'the leg still reaches past the new radius');
  await waitHas(page, 20, 'red', cosLegAt(g, 80), 'no cosine leg inside the new radius');
  await keepShot(page, 'drag-radius-100');
  await quitWith(page, 'q');
});

s.test('rotate and reverse', async (open) => {
  const page = await startAt20(open);
  const g = page.geometry;
  assert.equal(countKind(await screenshot(page), 'red', ...waveColumn(g)), 0, 'a red wave before rotating');
  // Ten steps faster (twice the starting speed): r rotates and records.
  await keys(page, ...Array(10).fill('plus'), 'r');
  await waitHas(page, 60, 'red', waveColumn(g), 'no cosine wave while rotating');
  await waitHas(page, 60, 'green', waveColumn(g), 'no sine wave while rotating');
  // During a turn the cosine leg is on the left at some moment.
  await waitHas(page, 60, 'red', cosLegAt(g, -42), 'P does not go round');
  await keepShot(page, 'rotating');
  // r again stops: once the last repaint is through the picture (above the
  // help lines, where the caret may blink) stays as it is.
  await keys(page, 'r');
  const still = async () => {
    const n = await frames(page);
    const a = await screenshot(page);
    await page.evaluate(() => new Promise((done) => {
      let k = 0;
      const tick = () => (++k >= 20 ? done() : requestAnimationFrame(tick));
      requestAnimationFrame(tick);
    }));
    const b = await screenshot(page);
    const rows = (g.H - 120) * a.width * 4;
    return n === (await frames(page)) && a.data.subarray(0, rows).equals(b.data.subarray(0, rows));
  };
  await waitFor(30, still, 'the picture still changes after stopping');
  await quitWith(page, 'q');
});

s.test('direction', async (open) => {
  // Slow rotation from 30 degrees: counter-clockwise the cosine leg gets
  // shorter; after d it grows again (P stays in the first quadrant).
  const page = await open(VIEW);
  const g = page.geometry;
  await pointer(page, 30, 150);
  await waitHas(page, 20, 'red', cosLegAt(g, 40), 'no first picture');
  await keys(page, ...Array(8).fill('minus'), 'r');
  await waitForFrames(page, 3, 20, 'rotation', await frames(page));
  const leg = async () => cosLegEnd(await screenshot(page), g);
  const x1 = await leg();
  await waitForFrames(page, 40, 30, 'rotation', await frames(page));
  const x2 = await leg();
  assert.ok(x2 < x1 - 4, `the cosine leg did not shorten while turning counter-clockwise (${x1} -> ${x2})`);
  await keys(page, 'd');
  await waitForFrames(page, 3, 20, 'rotation', await frames(page));
  const x3 = await leg();
  await waitForFrames(page, 40, 30, 'rotation', await frames(page));
  const x4 = await leg();
  assert.ok(x4 > x3 + 4, `the cosine leg did not grow after d (${x3} -> ${x4})`);
  await quitWith(page, 'q');
});

s.test('speed', async (open) => {
  // Eleven steps slower stop the rotation: P stays while the waves grow;
  // then ten steps faster send it round.
  const page = await startAt20(open);
  const g = page.geometry;
  await keys(page, ...Array(11).fill('minus'), 'r');
  await waitHas(page, 60, 'red', waveColumn(g), 'no waves while rotating at speed 0');
  for (let k = 0; k < 3; k++) {
    const img = await screenshot(page);
    assert.equal(countKind(img, 'red', ...cosLegAt(g, -42)), 0, 'P moved at speed 0');
    assert.ok(countKind(img, 'red', ...cosLegAt(g, 40)) > 0, 'P moved at speed 0');
    await waitForFrames(page, 20, 20, 'rotation at speed 0', await frames(page));
  }
  await keepShot(page, 'speed-0');
  await keys(page, ...Array(10).fill('plus'));
  await waitHas(page, 60, 'red', cosLegAt(g, -42), '+ did not start P turning');
  await quitWith(page, 'q');
});

s.test('record', async (open) => {
  // Space records while P follows the pointer; c clears the samples.
  const page = await startAt20(open);
  const g = page.geometry;
  await keys(page, 'space');
  await waitHas(page, 60, 'red', waveColumn(g), 'no cosine wave while recording');
  await keepShot(page, 'recording');
  await keys(page, 'space');
  assert.ok(countKind(await screenshot(page), 'red', ...waveColumn(g)) > 0, 'the waves did not stay after stopping');
  await keys(page, 'c');
  await waitLacks(page, 20, 'red', waveColumn(g), 'c did not clear the waves');
  await keepShot(page, 'cleared');
  await quitWith(page, 'q');
});

s.test('ratios', async (open) => {
  // 1 switches the cosine off and on, 0 all off, * all on.
  const page = await startAt20(open);
  const g = page.geometry;
  await keys(page, '1');
  await waitLacks(page, 20, 'red', cosLegAt(g, 40), '1 did not hide the cosine');
  await keys(page, '1');
  await waitHas(page, 20, 'red', cosLegAt(g, 40), '1 did not show the cosine again');
  await keys(page, '2');
  await waitLacks(page, 20, 'green', sinLegAbove(g, 40), '2 did not hide the sine');
  await keys(page, '0');
  await waitLacks(page, 20, 'red', cosLegAt(g, 40), '0 left the cosine');
  // The olive tangent line at P is only there with sec or csc.
  const a = (20 * Math.PI) / 180;
  const px = Math.trunc(g.CX + (g.L * Math.cos(a) + g.L / Math.cos(a)) / 2);
  const py = Math.trunc(g.CY - (g.L * Math.sin(a)) / 2);
  const olive = [px - 5, py - 5, 11, 11];
  assert.equal(countKind(await screenshot(page), 'olive', ...olive), 0, 'tangent line at P with no ratio on');
  await keys(page, 'asterisk');
  await waitHas(page, 20, 'olive', olive, '* did not show the secant construction');
  const img = await screenshot(page);
  assert.ok(countKind(img, 'red', ...cosLegAt(g, 40)) > 0, '* did not show the cosine');
  assert.ok(countKind(img, 'green', ...sinLegAbove(g, 40)) > 0, '* did not show the sine');
  await keepShot(page, 'all-ratios');
  await keys(page, '5', '6');
  await waitLacks(page, 20, 'olive', olive, '5 and 6 did not hide the tangent line at P');
  await quitWith(page, 'q');
});

s.test('letters of other alphabets', async (open) => {
  // The low eight bits of ő, ű and ё are Q and q, of Ř X, of а 0 and of ı 1:
  // typed, they do nothing. 2 after them hides the sine, so once it is gone
  // every letter before it has been handled.
  const page = await startAt20(open);
  const g = page.geometry;
  await waitHas(page, 20, 'green', sinLegAbove(g, 40), 'P did not follow the pointer to 20 degrees');
  await keys(page, 'а', 'ı', 'в', 'ő', 'ű', 'ё', 'Ř', '2');
  await waitLacks(page, 20, 'green', sinLegAbove(g, 40), '2, typed after the letters, did not hide the sine');
  assert.notEqual(await page.evaluate(() => window.orbeluneEnded), true, 'a letter of another alphabet ended it');
  assert.ok(countKind(await screenshot(page), 'red', ...cosLegAt(g, 40)) > 0, 'a letter hid the cosine');
  await keepShot(page, 'other-letters');
  await quitWith(page, 'q');
});

for (const key of ['x', 'Q', 'X']) {
  s.test(`quit with ${key}`, async (open) => {
    const page = await startAt20(open);
    await quitWith(page, key);
  });
}
