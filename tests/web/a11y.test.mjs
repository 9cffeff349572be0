// What a screen reader gets from the page (Chromium's accessibility tree):
// the picture as a named application, the texts of its last repaint in
// reading order, and changes announced politely, only while the picture
// rests and at most every 2 s.
import assert from 'node:assert/strict';
import { keys, pointAt, waitFor } from './lib/harness.mjs';
import { session } from './lib/session.mjs';

const s = session();
const VIEW = { width: 800, height: 600 };

// Every node of the tree as role, name, description and its texts in order.
async function tree(page) {
  const nodes = [];
  const walk = (n) => {
    nodes.push(n);
    (n.children || []).forEach(walk);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: false }));
  return nodes;
}

// The texts of the picture as the tree has them, in its order.
async function pictureTexts(page) {
  const region = (await tree(page)).find((n) => n.role === 'region' && n.name === 'Texts of the picture');
  const texts = [];
  const walk = (n) => {
    if (n.role === 'StaticText') texts.push(n.name);
    (n.children || []).forEach(walk);
  };
  if (region) walk(region);
  return texts;
}

// The cos read-out's value as the tree has it.
async function cosRead(page) {
  const texts = await pictureTexts(page);
  const line = texts.find((t) => /^cosθ = cos \/ hyp = /.test(t));
  return line === undefined ? NaN : Number(line.split('= ').pop());
}

// The live region's announcements: [time in ms, text].
const watchLive = (page) =>
  page.evaluate(() => {
    window.heard = [];
    const live = document.getElementById('orbelune-live');
    new MutationObserver(() => {
      if (live.textContent) window.heard.push([performance.now(), live.textContent]);
    }).observe(live, { childList: true, subtree: true, characterData: true });
  });
const heard = (page) => page.evaluate(() => window.heard);

s.test('the picture and its texts in the accessibility tree', async (open) => {
  const page = await open(VIEW);
  const g = page.geometry;
  const canvas = (await tree(page)).find((n) => n.role === 'application');
  assert.ok(canvas, 'no application node for the canvas');
  assert.equal(canvas.name, 'Orbelune: Unit Circle');
  assert.match(canvas.description || '', /unit circle/i);
  // The read-outs follow P, within 3 s of a pointer move.
  for (const deg of [20, 60, 135]) {
    const [x, y] = pointAt(g, deg, 150);
    await page.mouse.move(x, y);
    const want = Math.cos(Math.atan2(g.CY - y, x - g.CX));
    await waitFor(3, async () => Math.abs((await cosRead(page)) - want) < 1e-3,
                  `the tree's cos is not ${want.toFixed(6)} at ${deg}° (${await cosRead(page)})`);
  }
  // Reading order: the first read-out lines, top to bottom, and the help
  // lines last.
  const texts = await pictureTexts(page);
  const at = (re) => texts.findIndex((t) => re.test(t));
  assert.ok(at(/^point P is in quadrant/) < at(/^hyp = /) && at(/^hyp = /) < at(/^cosθ = /), texts.join(' | '));
  assert.match(texts[texts.length - 1], /^waves: /);
});

s.test('announcements: none while rotating, one when the picture rests, 2 s apart', async (open) => {
  const page = await open(VIEW);
  const g = page.geometry;
  await page.mouse.move(...pointAt(g, 20, 150));
  await watchLive(page);
  await keys(page, 'r');
  await new Promise((r) => setTimeout(r, 4000));
  assert.deepEqual(await heard(page), [], 'announced while rotating');
  await keys(page, 'r');
  await waitFor(4, async () => (await heard(page)).length > 0, 'nothing announced once the rotation stopped');
  assert.match((await heard(page))[0][1], /cosθ = cos \/ hyp = /);
  // A pointer move every 600 ms (the picture rests in between) for 6 s.
  for (let k = 0; k < 10; k++) {
    await page.mouse.move(...pointAt(g, 30 + 5 * k, 150));
    await new Promise((r) => setTimeout(r, 600));
  }
  await new Promise((r) => setTimeout(r, 2500));
  const times = (await heard(page)).map(([t]) => t);
  assert.ok(times.length >= 3, `${times.length} announcements in 8.5 s of moves`);
  for (let i = 1; i < times.length; i++) {
    assert.ok(times[i] - times[i - 1] >= 1990, `announcements ${Math.round(times[i] - times[i - 1])} ms apart`);
  }
});
