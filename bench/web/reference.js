// The benchmark's reference: plain JavaScript drawing one recorded picture
// of the program straight on the canvas on every animation frame, each run
// of lines of the same colour and pen as one path. The picture arrives as
// the list of canvas calls of one repaint pass (frame_hook.js records it);
// prepare() turns it into drawing steps: the line strokes of a run merged,
// everything else kept as it was, in the same order.
'use strict';

window.orbeluneFrames = 0;

const PEN = ['strokeStyle', 'lineWidth', 'lineCap', 'lineJoin', 'globalAlpha', 'lineDashOffset', 'globalCompositeOperation'];
const PATH_BUILDING = new Set(['moveTo', 'lineTo']);
const PATH_OTHER = new Set(['arc', 'arcTo', 'ellipse', 'rect', 'roundRect', 'closePath', 'bezierCurveTo', 'quadraticCurveTo']);

// Canvas and ImageData arguments, recorded as pixels, made objects again.
async function revive(ops) {
  for (const op of ops) {
    if (!op.a) continue;
    for (let i = 0; i < op.a.length; i++) {
      const a = op.a[i];
      if (a && a.image) {
        const img = new Image();
        img.src = a.image;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        c.getContext('2d').drawImage(img, 0, 0);
        op.a[i] = c;
      } else if (a && a.imageData) {
        const [w, h, data] = a.imageData;
        op.a[i] = new ImageData(Uint8ClampedArray.from(data), w, h);
      }
    }
  }
  return ops;
}

function prepare(ops) {
  const steps = [];
  const state = { dash: '[]' };
  for (const p of PEN) state[p] = undefined;
  let path = [];      // the current path's calls
  let simple = true;  // the current path holds moveTo and lineTo only
  let run = null;     // { pen, pts: [[x0, y0, x1, y1, ...], ...] }
  const penKey = () => JSON.stringify([state.dash, ...PEN.map((p) => state[p])]);
  const flush = () => {
    if (!run) return;
    steps.push({ kind: 'run', pen: run.pen, dash: run.dash, subpaths: run.subpaths.map((s) => Float64Array.from(s)) });
    run = null;
  };
  for (const op of ops) {
    if (op.on) throw new Error('Path2D objects are not replayed');
    for (const a of op.a || []) {
      if (a && a.constructor === Object) throw new Error(`cannot replay ${op.m} with ${JSON.stringify(a)}`);
    }
    if (op.p) {
      if (PEN.includes(op.p)) state[op.p] = op.v;
      steps.push({ kind: 'set', p: op.p, v: op.v });
      continue;
    }
    const m = op.m;
    if (m === 'setLineDash') {
      state.dash = JSON.stringify(op.a[0]);
      steps.push({ kind: 'call', m, a: op.a });
    } else if (m === 'beginPath') {
      path = [];
      simple = true;
    } else if (PATH_BUILDING.has(m) || PATH_OTHER.has(m)) {
      path.push(op);
      if (PATH_OTHER.has(m)) simple = false;
    } else if (m === 'stroke' && simple && path.length) {
      const key = penKey();
      if (!run || run.key !== key) {
        flush();
        run = { key, pen: PEN.map((p) => [p, state[p]]), dash: JSON.parse(state.dash), subpaths: [] };
      }
      for (const c of path) {
        if (c.m === 'moveTo' || !run.subpaths.length) run.subpaths.push([]);
        run.subpaths[run.subpaths.length - 1].push(c.a[0], c.a[1]);
      }
    } else if (m === 'stroke' || m === 'fill' || m === 'clip') {
      flush();
      steps.push({ kind: 'path', m, path: path.map((c) => ({ m: c.m, a: c.a })), a: op.a });
    } else if (m === 'getImageData' || m === 'isPointInPath' || m === 'measureText' || m === 'getTransform' ||
               m === 'getLineDash' || m === 'getContextAttributes') {
      // queries draw nothing
    } else {
      flush();
      steps.push({ kind: 'call', m, a: op.a });
    }
  }
  flush();
  return steps;
}

function draw(ctx, steps) {
  for (const s of steps) {
    if (s.kind === 'set') {
      ctx[s.p] = s.v;
    } else if (s.kind === 'call') {
      ctx[s.m](...s.a);
    } else if (s.kind === 'path') {
      ctx.beginPath();
      for (const c of s.path) ctx[c.m](...c.a);
      ctx[s.m](...s.a);
    } else {
      // One path for the run, drawn with the run's pen; the pen in force
      // afterwards is set again.
      const saved = PEN.map((p) => ctx[p]);
      const dash = ctx.getLineDash();
      for (const [p, v] of s.pen) if (v !== undefined) ctx[p] = v;
      ctx.setLineDash(s.dash);
      ctx.beginPath();
      for (const pts of s.subpaths) {
        ctx.moveTo(pts[0], pts[1]);
        for (let i = 2; i < pts.length; i += 2) ctx.lineTo(pts[i], pts[i + 1]);
      }
      ctx.stroke();
      PEN.forEach((p, i) => (ctx[p] = saved[i]));
      ctx.setLineDash(dash);
    }
  }
}

// start(ops, width, height): the canvas at the program's size and pixel
// ratio, then one picture per animation frame.
window.startReference = async (ops, width, height) => {
  const steps = prepare(await revive(ops));
  const canvas = document.getElementById('reference');
  const ratio = window.devicePixelRatio || 1;
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  const ctx = canvas.getContext('2d');
  const frame = () => {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    draw(ctx, steps);
    window.orbeluneFrames += 1;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  return { steps: steps.length, runs: steps.filter((s) => s.kind === 'run').length,
           texts: steps.filter((s) => s.kind === 'call' && s.m === 'fillText').length };
};
