// What the program receives from the keyboard, the mouse's extra buttons and
// the wheel on the real page, through the probe program (probe.cpp), which
// prints every key, special key, button and notch it gets. Keys typed with
// Control, Alt or Meta, and Tab, stay the browser's; AltGr's characters,
// the back and forward buttons and the wheel (by distance) are the
// program's.
import assert from 'node:assert/strict';
import { countKind, screenshot, waitEnded, waitFor } from './lib/harness.mjs';
import { session } from './lib/session.mjs';

const s = session({ dir: process.env.ORBELUNE_WEB_PROBE_DIR });
const VIEW = { width: 640, height: 480, html: 'web-probe.html' };

// Each key event as the page saw it once every handler had run.
const recordKeys = (page) =>
  page.evaluateOnNewDocument(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (e) => {
      setTimeout(() => window.keysSeen.push(`${e.key} ${e.defaultPrevented ? 'kept' : 'free'}`), 0);
    }, true);
  });

// What the program printed for INPUT: the lines before the marker key z,
// whose own line closes them.
async function received(page, input) {
  page.lines.length = 0;
  await page.evaluate(() => window.keysSeen && (window.keysSeen = []));
  await input();
  await page.keyboard.press('z');
  // The page's record of a key is taken after its handlers, a task later.
  const marked = () => page.evaluate(() => !window.keysSeen || window.keysSeen.some((k) => k.startsWith('z ')));
  await waitFor(20, async () => page.lines.includes('key 122') && (await marked()), `the marker key z did not arrive: ${page.lines.join(' | ')}`);
  return page.lines.slice(0, page.lines.indexOf('key 122')).filter((l) => /^(key|skey|mouse) /.test(l));
}

async function chord(page, mods, key) {
  for (const m of mods) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of [...mods].reverse()) await page.keyboard.up(m);
}

// A key event of the page itself: the protocol cannot give a key the
// AltGraph state, nor a name longer than a real one.
function synthetic(page, init, { press = false } = {}) {
  return page.evaluate(({ init, press }) => {
    const target = document.activeElement || document.body;
    target.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }));
    if (press) target.dispatchEvent(new KeyboardEvent('keypress', { bubbles: true, cancelable: true, ...init }));
    target.dispatchEvent(new KeyboardEvent('keyup', { bubbles: true, cancelable: true, ...init }));
  }, { init, press });
}

const CTRL = ['skey 20 1', 'skey 20 0'];
const keyCases = [
  // name, input, what the program must receive (exactly), the key's event
  // as the page left it (free: the browser acts on it)
  ['r alone', (p) => p.keyboard.press('r'), ['key 114'], 'r free'],
  ['Control+r (reload)', (p) => chord(p, ['Control'], 'r'), CTRL, 'r free'],
  ['Control+- (zoom out)', (p) => chord(p, ['Control'], '-'), CTRL, '- free'],
  ['Control+0 (zoom reset)', (p) => chord(p, ['Control'], '0'), CTRL, '0 free'],
  ['Control+q', (p) => chord(p, ['Control'], 'q'), CTRL, 'q free'],
  ['Control+x', (p) => chord(p, ['Control'], 'x'), CTRL, 'x free'],
  ['Alt+x', (p) => chord(p, ['Alt'], 'x'), ['skey 21 1', 'skey 21 0'], 'x free'],
  ['Meta+q', (p) => chord(p, ['Meta'], 'q'), ['skey 22 1', 'skey 22 0'], 'q free'],
  ['Alt+Left (back)', (p) => chord(p, ['Alt'], 'ArrowLeft'), ['skey 21 1', 'skey 21 0'], 'ArrowLeft free'],
  ['Left alone', (p) => p.keyboard.press('ArrowLeft'), ['skey 5 1', 'skey 5 0'], 'ArrowLeft kept'],
  ['Tab', (p) => p.keyboard.press('Tab'), [], 'Tab free'],
  ['Shift+Tab', (p) => chord(p, ['Shift'], 'Tab'), ['skey 19 1', 'skey 19 0'], 'Tab free'],
  ['AltGr+q as Control+Alt (@ on German keyboards)',
   (p) => synthetic(p, { key: '@', code: 'KeyQ', ctrlKey: true, altKey: true, modifierAltGraph: true }, { press: true }),
   ['skey 20 1', 'skey 21 1', 'key 64', 'skey 20 0', 'skey 21 0'], '@ free'],
  ['Control+Alt+q without AltGr',
   (p) => synthetic(p, { key: 'q', code: 'KeyQ', ctrlKey: true, altKey: true }, { press: true }),
   ['skey 20 1', 'skey 21 1', 'skey 20 0', 'skey 21 0'], 'q free'],
  ['a key name of 5 MB, then a', async (p) => {
    await synthetic(p, { key: 'k'.repeat(5 << 20) }, { press: true });
    await p.keyboard.press('a');
  }, ['key 97'], null],
  ['a key whose callback traps, then a', async (p) => {
    await p.keyboard.press('~');
    await p.keyboard.press('a');
  }, ['key 126', 'key 97'], null],
  ['back and forward buttons', async (p) => {
    for (const button of ['back', 'forward']) {
      await p.mouse.down({ button });
      await p.mouse.up({ button });
    }
  }, ['mouse 34', 'mouse 35', 'mouse 34', 'mouse 35'], null],
];

s.test('keys and buttons: what the program gets and what the browser keeps', async (open) => {
  // A page before it in the history: the back button would go there.
  const page = await open({ ...VIEW, before: async (p) => {
    await recordKeys(p);
    await p.goto('about:blank#before');
  } });
  const url = page.url();
  await received(page, () => page.mouse.click(320, 240));
  for (const [name, input, want, seen] of keyCases) {
    const got = await received(page, () => input(page));
    assert.deepEqual(got, want, name);
    if (seen) {
      const keys = await page.evaluate(() => window.keysSeen);
      assert.ok(keys.includes(seen), `${name}: the key event was ${JSON.stringify(keys)}, not ${seen}`);
    }
    assert.equal(page.url(), url, `${name}: the page was left`);
  }
  // The trap of '~' is the one error on the page.
  assert.ok(page.errors.length === 1 && /unreachable/.test(page.errors[0]), page.errors.join('\n'));
  page.errors.length = 0;
  // Tab moved the focus off the picture, and a click brings it back.
  await page.mouse.click(320, 240);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
  await page.keyboard.press('Tab');
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'canvas', 'Tab kept the focus');
  await page.mouse.click(320, 240);
  // The focus ring: not after a click, even once keys are typed; when Tab
  // brings the focus, a blue ring inside the picture's edge.
  const ring = async () => countKind(await screenshot(page), 'blue', 0, 100, 3, 280);
  await page.keyboard.press('r');
  assert.equal(await ring(), 0, 'a focus ring after a click');
  await chord(page, ['Shift'], 'Tab');
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'canvas', 'Shift+Tab kept the focus');
  await page.keyboard.press('Tab');
  await waitFor(10, async () => (await page.evaluate(() => document.activeElement.id)) === 'canvas' && (await ring()) > 200,
                'no focus ring when Tab brought the focus');
  await page.keyboard.press('q');
  assert.equal(await waitEnded(page, 20, 'q'), 0);
});

const wheelCases = [
  // name, wheel events (deltaY and deltaMode), notches down and up
  ['60 touchpad steps of 2 px', Array(60).fill([2, 0]), 1, 0],
  ['one event of 12 000 px', [[12000, 0]], 3, 0],
  ['one mouse notch up', [[-100, 0]], 0, 1],
  ['three lines', [[3, 1]], 1, 0],
  ['one page', [[1, 2]], 1, 0],
];

s.test('wheel: a notch per 100 px, at most three from one event', async (open) => {
  const page = await open(VIEW);
  await received(page, () => page.mouse.move(320, 240));
  for (const [name, events, down, up] of wheelCases) {
    const got = await received(page, async () => {
      for (const [deltaY, deltaMode] of events) {
        if (deltaMode === 0) {
          await page.mouse.wheel({ deltaY });
        } else {
          // The protocol sends pixels only.
          await page.evaluate(({ deltaY, deltaMode }) => {
            document.getElementById('canvas').dispatchEvent(new WheelEvent('wheel', {
              deltaY, deltaMode, clientX: 320, clientY: 240, bubbles: true, cancelable: true }));
          }, { deltaY, deltaMode });
        }
      }
    });
    const count = (ev) => got.filter((l) => l === `mouse ${ev}`).length;
    assert.deepEqual([count(37), count(36)], [down, up], `${name}: ${got.join(', ')}`);
  }
  await page.keyboard.press('q');
  assert.equal(await waitEnded(page, 20, 'q'), 0);
});
