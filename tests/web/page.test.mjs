// The page as other sites serve and embed it: under a strict
// Content-Security-Policy it draws, and under a stricter one it says what
// went wrong instead of staying blank; in a frame of a lesson page on
// another origin a click or a tap gives it the keys.
import assert from 'node:assert/strict';
import { after } from 'node:test';
import { frames, pointAt, waitFor, waitHas } from './lib/harness.mjs';
import { front } from './lib/front.mjs';
import { session } from './lib/session.mjs';

const s = session();
const VIEW = { width: 800, height: 600 };
const README_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

// Every policy violation on the page, kept by the page.
const recordViolations = (page) =>
  page.evaluateOnNewDocument(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (e) =>
      window.violations.push(`${e.effectiveDirective} ${e.blockedURI}`));
  });

const policies = [
  { name: 'the README\'s policy', csp: README_POLICY, draws: true },
  { name: 'no WebAssembly', csp: "default-src 'self'; script-src 'self'",
    note: /Content-Security-Policy \(script-src\) blocks its WebAssembly\. It needs at least default-src 'self'; script-src 'self' 'wasm-unsafe-eval'\./ },
  { name: 'no script', csp: "default-src 'self'; script-src 'none'",
    note: /its scripts did not run\. It needs JavaScript and\s+WebAssembly, and a Content-Security-Policy of at least\s+default-src 'self'; script-src 'self' 'wasm-unsafe-eval'\./ },
];

// Each policy from a server of its own in front of the page server.
const fronts = [];
after(async () => {
  for (const f of fronts) await f.close();
});
async function frontWith(headers) {
  const f = await front(s.server.url, { headers });
  fronts.push(f);
  return f;
}

for (const p of policies) {
  s.test(`policy: ${p.name}`, async (open) => {
    const page = await open({ ...VIEW, server: await frontWith({ 'Content-Security-Policy': p.csp }), before: recordViolations, drawn: !!p.draws });
    if (p.draws) {
      const g = page.geometry;
      await page.mouse.move(...pointAt(g, 20, 150));
      await waitHas(page, 20, 'red', [g.CX + 38, g.CY - 2, 5, 6], 'no cosine leg under the policy');
      assert.deepEqual(await page.evaluate(() => window.violations), [], 'the page broke its policy');
      return;
    }
    await waitFor(15, async () => p.note.test(await page.evaluate(() => document.body.innerText)),
                  `no note saying why (${await page.evaluate(() => document.body.innerText)})`);
    assert.ok(!(await frames(page)), 'drawn under a policy that forbids it');
    assert.ok(await page.evaluate(() => document.getElementById('canvas').offsetHeight === 0 ||
                                        document.getElementById('blocked') !== null),
              'the note stands beside an empty picture');
    // The browser's own reports of the blocked parts are expected here.
    page.errors = page.errors.filter((e) =>
      !/Content Security Policy|CompileError|Aborted|wasm|falling back|^request failed: \S+\.js$/i.test(e));
  });
}

// The README's snippet, on a lesson page of another origin.
const lesson = (src) => `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Lesson</title><link rel="icon" href="data:,"></head>
<body><h1>The unit circle</h1><p>Move P, then press r.</p>
<iframe src="${src}" title="Orbelune: Unit Circle" width="800" height="500" style="border: 0"></iframe>
<p><a href="#next">Next lesson</a></p></body></html>`;

for (const [how, touch, give] of [
  ['a click', false, (page, x, y) => page.mouse.click(x, y)],
  ['a tap', true, (page, x, y) => page.touchscreen.tap(x, y)],
]) {
  s.test(`in a lesson page's frame, ${how} gives it the keys`, async (open) => {
    const site = await front(s.server.url, { pages: { '/lesson.html': lesson(`${s.server.url}unitcircle-web.html`) } });
    fronts.push(site);
    const page = await open({ width: 1000, height: 700, touch, server: site, html: 'lesson.html', drawn: false });
    const frame = await waitForChild(page);
    const count = () => frame.evaluate(() => window.orbeluneFrames || 0);
    await waitFor(30, async () => (await count()) > 0, 'no picture in the frame');
    const box = await (await page.$('iframe')).boundingBox();
    await give(page, box.x + box.width / 2 + 100, box.y + box.height / 2 - 60);
    await waitFor(10, () => frame.evaluate(() => document.activeElement && document.activeElement.id === 'canvas'),
                  `${how} did not focus the picture`);
    // r starts the rotation: a repaint every animation frame.
    const n = await count();
    await page.keyboard.press('r');
    await waitFor(10, async () => (await count()) >= n + 30, `r after ${how} did not start the rotation`);
    await page.keyboard.press('r');
  });
}

async function waitForChild(page) {
  let frame = null;
  await waitFor(30, () => (frame = page.frames().find((f) => f.url().endsWith('unitcircle-web.html'))), 'no frame');
  return frame;
}
