// Strips across the construction lines of the fixed state (all six ratios,
// P at 20 degrees on the limit circle), away from the labels: where a line's
// pixels lie in two pictures of that state tells whether they agree.
import { centroid } from './harness.mjs';

export function constructionStrips(g) {
  const a = (20 * Math.PI) / 180, c = Math.cos(a), s = Math.sin(a);
  const { CX: cx, CY: cy, L } = g;
  const t = Math.trunc;
  return [
    { name: 'cosine leg', kind: 'red', box: [t(cx + (L * c) / 3), cy - 15, 3, 30] },
    { name: 'sine leg', kind: 'green', box: [cx - 15, t(cy - L * s * 0.4), 30, 3] },
    { name: 'tangent', kind: 'blue', box: [cx + L - 15, t(cy - ((L * s) / c) * 0.3), 30, 3] },
    { name: 'secant line', kind: 'olive', box: [t((cx + L * c + cx + L / c) / 2 - 15), t(cy - (L * s) / 2), 30, 3] },
  ];
}

// The strips where the two pictures' lines are more than TOLERANCE pixels
// apart, or missing from either; and a line of text per strip.
export function compareStrips(g, a, b, tolerance, names = ['first', 'second']) {
  const report = [], bad = [];
  for (const strip of constructionStrips(g)) {
    const p = centroid(a, strip.kind, ...strip.box);
    const q = centroid(b, strip.kind, ...strip.box);
    const d = Math.hypot(p.x - q.x, p.y - q.y);
    report.push(`${strip.name} (${strip.kind}, strip ${strip.box[2]}x${strip.box[3]} at ${strip.box[0]},${strip.box[1]}): ` +
                `${names[0]} at ${p.x.toFixed(2)},${p.y.toFixed(2)} (${p.n} px), ${names[1]} at ${q.x.toFixed(2)},${q.y.toFixed(2)} (${q.n} px)`);
    if (!p.n || !q.n || d > tolerance) bad.push(strip.name);
  }
  return { report, bad };
}
