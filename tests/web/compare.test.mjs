// The browser and the GTK program show the same picture of the same state:
// the page's view made the size of the GTK window's drawing area, the
// pointer at the same place, all six ratios on. Across each construction
// line, in a strip computed from the geometry away from the labels, the
// line's pixels must sit at the same place in both pictures (within 1.5
// pixels: anti-aliasing and the text renderers differ). Runs on a private
// Xvfb (the GTK program's display); ORBELUNE_GTK_PROGRAM names the program.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { decodePng } from './lib/png.mjs';
import { countKind, geometry, keys, pointAt, screenshot, shotsDir, sourceDir, waitFor, waitHas } from './lib/harness.mjs';
import { compareStrips, constructionStrips } from './lib/strips.mjs';
import { session } from './lib/session.mjs';

const gtk = process.env.ORBELUNE_GTK_PROGRAM;
const s = session();
const xdotool = (...args) => execFileSync('xdotool', args, { encoding: 'utf8' }).trim();

// The GTK window's picture in the fixed state, and its size.
async function gtkPicture(out) {
  const child = spawn(gtk, [], { cwd: sourceDir, stdio: 'ignore' });
  try {
    let win = '';
    await waitFor(60, () => {
      try {
        win = xdotool('search', '--onlyvisible', '--pid', String(child.pid)).split('\n')[0];
      } catch {
        win = '';
      }
      return win !== '';
    }, 'no window from unitcircle-gtk');
    const geo = Object.fromEntries(xdotool('getwindowgeometry', '--shell', win).split('\n').map((l) => l.split('=')));
    const g = geometry(Number(geo.WIDTH), Number(geo.HEIGHT));
    try {
      xdotool('windowfocus', '--sync', win);
    } catch {
      xdotool('windowfocus', win);
    }
    // Keys go to the focused window (no window manager here).
    xdotool('key', 'asterisk');
    xdotool('mousemove', '--window', win, ...pointAt(g, 20, 150).map(String));
    const grab = () => {
      execFileSync('import', ['-window', win, '-depth', '8', `PNG24:${out}`]);
      const img = decodePng(readFileSync(out));
      img.scale = 1;
      return img;
    };
    // Until every construction line of the state shows.
    let img = null;
    await waitFor(60, () => {
      img = grab();
      return constructionStrips(g).every((st) => countKind(img, st.kind, ...st.box) > 0);
    }, 'the GTK picture did not reach the fixed state');
    xdotool('key', 'q');
    return { g, img };
  } finally {
    child.kill();
  }
}

s.test('the same lines in the same places as unitcircle-gtk', { timeout: 180000 }, async (open) => {
  assert.ok(gtk, 'ORBELUNE_GTK_PROGRAM is not set');
  const out = path.join(shotsDir(), 'compare');
  execFileSync('mkdir', ['-p', out]);
  const { g, img: a } = await gtkPicture(path.join(out, 'gtk.png'));
  const page = await open({ width: g.W, height: g.H });
  await keys(page, 'asterisk');
  await page.mouse.move(...pointAt(g, 20, 150));
  await waitHas(page, 20, 'olive', constructionStrips(g)[3].box, 'the page did not reach the fixed state');
  const b = await screenshot(page);
  writeFileSync(path.join(out, 'web.png'), b.png);
  const { report, bad } = compareStrips(g, a, b, 1.5, ['GTK', 'browser']);
  console.log(report.join('\n'));
  assert.deepEqual(bad, [], `lines not in the same place (pictures in ${out}):\n${report.join('\n')}`);
});
