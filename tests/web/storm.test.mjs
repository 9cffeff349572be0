// A storm of random input on the real page: keys (with and without text,
// special keys, Greek and accented characters), mouse moves, presses,
// drags and the wheel, touch drags, and changes of the view's size and
// pixel ratio. No page error may arise, the program keeps drawing, and q
// then ends it. STORM_SEED replays a storm, STORM_SECONDS sets its length.
import assert from 'node:assert/strict';
import { frames, waitEnded, waitForFrames } from './lib/harness.mjs';
import { session } from './lib/session.mjs';

const seconds = Number(process.env.STORM_SECONDS || 60);
const seed = Number(process.env.STORM_SEED || Date.now() % 2147483647);

// A small deterministic generator (Park and Miller), so a seed replays.
let state = seed || 1;
const next = () => (state = (state * 48271) % 2147483647) / 2147483647;
const pick = (xs) => xs[Math.floor(next() * xs.length)];
const int = (lo, hi) => lo + Math.floor(next() * (hi - lo + 1));

const PRINTABLE = Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i)).filter((c) => !'qQxX'.includes(c));
const TEXTS = ['é', 'θ', 'π', '°', 'ß', '€', '中', '😀', '\u0301'];
const SPECIAL = ['Escape', 'Tab', 'Backspace', 'Delete', 'Enter', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
  'PageUp', 'PageDown', 'Home', 'End', 'Insert', 'F1', 'F5', 'Shift', 'Control', 'Alt', 'Meta'];
const SIZES = [[800, 600], [1, 1], [37, 2000], [2000, 37], [1440, 810], [320, 480], [1200, 900]];

const s = session();

s.test(`storm of ${seconds} s (STORM_SEED=${seed})`, { timeout: (seconds + 120) * 1000, page: { width: 800, height: 600, touch: true } }, async (open) => {
  console.log(`storm: STORM_SEED=${seed}, ${seconds} s`);
  const page = await open();
  const cdp = await page.createCDPSession();
  // The page stays: the storm holds no key or button that the browser
  // itself takes for leaving or reloading the page.
  let last = '';
  const recent = [];
  const left = [];
  page.on('framenavigated', (frame) => {
    if (frame === page.mainFrame()) left.push(`${frame.url()} after ${last}`);
  });
  let size = [800, 600];
  const point = () => [int(-50, size[0] + 50), int(-50, size[1] + 50)];
  // A finger lands on the page (one landing outside the view is the
  // browser's edge swipe, which leaves the page), then may leave the view.
  const onPage = () => [int(0, size[0] - 1), int(0, size[1] - 1)];
  const actions = [
    [30, async () => { const k = pick(PRINTABLE); await page.keyboard.press(k); return `key ${k}`; }],
    [8, async () => {
      const t = pick(TEXTS);
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: t, text: t, unmodifiedText: t });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: t });
      return `text ${t}`;
    }],
    [8, async () => { const k = pick(SPECIAL); await page.keyboard.press(k); return `key ${k}`; }],
    [25, async () => { await page.mouse.move(...point()); return 'move'; }],
    [8, async () => {
      await page.mouse.move(...point());
      await page.mouse.down({ button: pick(['left', 'left', 'right', 'middle']) });
      await page.mouse.move(...point(), { steps: int(1, 4) });
      await page.mouse.up({ button: 'left' }).catch(() => {});
      await page.mouse.up({ button: 'right' }).catch(() => {});
      await page.mouse.up({ button: 'middle' }).catch(() => {});
      return 'press';
    }],
    [6, async () => { await page.mouse.wheel({ deltaX: int(-200, 200), deltaY: int(-500, 500) }); return 'wheel'; }],
    [8, async () => {
      await page.touchscreen.touchStart(...onPage());
      for (let k = int(0, 4); k > 0; k--) await page.touchscreen.touchMove(...point());
      await page.touchscreen.touchEnd();
      return 'touch';
    }],
    [2, async () => {
      size = pick(SIZES);
      await page.setViewport({ width: size[0], height: size[1], deviceScaleFactor: pick([1, 1, 2, 1.5]), hasTouch: true });
      return `view ${size.join(' x ')}`;
    }],
  ];
  const total = actions.reduce((n, [w]) => n + w, 0);
  const end = Date.now() + seconds * 1000;
  let count = 0;
  while (Date.now() < end) {
    let r = next() * total;
    const [, act] = actions.find(([w]) => (r -= w) < 0) ?? actions[0];
    last = await act();
    count++;
    assert.deepEqual(page.errors, [], `after ${count} actions`);
    recent.push(last);
    if (recent.length > 12) recent.shift();
    assert.deepEqual(left, [], `the page was left after ${count} actions: ${recent.join(', ')}`);
  }
  // Still drawing: a pointer move brings a pass (unless rotating or
  // recording, which bring passes of their own).
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1, hasTouch: true });
  const n = await frames(page);
  await page.mouse.move(600, 200);
  const ended = await page.evaluate(() => window.orbeluneEnded);
  assert.equal(ended, false, `the program ended during the storm (status ${await page.evaluate(() => window.orbeluneExitStatus)})`);
  await waitForFrames(page, 1, 30, 'the program stopped drawing during the storm', n);
  console.log(`storm: ${count} actions, ${await frames(page)} repaint passes`);
  await page.keyboard.press('q');
  assert.equal(await waitEnded(page, 30, 'q after the storm'), 0);
  await cdp.detach();
});
