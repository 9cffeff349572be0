// Loaded before the page's own scripts (the benchmark injects it into the
// program's page and the reference's alike): times every animation-frame
// callback that completes a repaint pass, optionally forcing the canvas to
// rasterize before the clock stops; notes when the first pass completed;
// records the canvas calls of one pass on request.
(() => {
  const bench = (window.orbeluneBench = { force: false, work: [], script: [], firstFrameMs: null, record: null, recorded: null });
  let frames = 0;
  Object.defineProperty(window, 'orbeluneFrames', {
    configurable: true,
    get: () => frames,
    set: (v) => {
      frames = v;
      if (v >= 1 && bench.firstFrameMs === null) bench.firstFrameMs = performance.now();
    },
  });
  const context = () => {
    const canvas = document.querySelector('canvas');
    return canvas ? canvas.getContext('2d') : null;
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) =>
    raf((ts) => {
      const before = frames;
      const recording = bench.record === 'next';
      if (recording) startRecording();
      const t0 = performance.now();
      cb(ts);
      if (frames === before) {
        if (recording) stopRecording(false);
        return;
      }
      if (bench.force) {
        const t1 = performance.now();
        const ctx = context();
        if (ctx) ctx.getImageData(0, 0, 1, 1);
        const t2 = performance.now();
        bench.work.push(t2 - t0);
        bench.script.push(t1 - t0);
      }
      if (recording) stopRecording(true);
    });

  // The calls of one pass on every 2D context and path, in order, with
  // their arguments and the properties set between them.
  let undo = [];
  let ops = [];
  const paths = new WeakMap();
  let nextPath = 1;
  const arg = (v) => {
    if (v instanceof Path2D) {
      if (!paths.has(v)) paths.set(v, nextPath++);
      return { path: paths.get(v) };
    }
    if (Array.isArray(v)) return v.slice();
    if (v === null || ['number', 'string', 'boolean', 'undefined'].includes(typeof v)) return v;
    // Pictures drawn from: their pixels as they are at the call.
    if (v instanceof HTMLCanvasElement) return { image: v.toDataURL('image/png') };
    if (v instanceof ImageData) return { imageData: [v.width, v.height, Array.from(v.data)] };
    return { unsupported: Object.prototype.toString.call(v) };
  };
  function wrap(proto, who) {
    for (const name of Object.getOwnPropertyNames(proto)) {
      const d = Object.getOwnPropertyDescriptor(proto, name);
      if (typeof d.value === 'function' && name !== 'constructor') {
        const f = d.value;
        proto[name] = function (...a) {
          const r = f.apply(this, a);
          if (who === 'path' && !paths.has(this)) paths.set(this, nextPath++);
          ops.push({ on: who === 'path' ? paths.get(this) : 0, m: name, a: a.map(arg) });
          return r;
        };
        undo.push(() => (proto[name] = f));
      } else if (d.set && who === 'ctx') {
        Object.defineProperty(proto, name, {
          ...d,
          set(v) {
            d.set.call(this, v);
            ops.push({ on: 0, p: name, v: arg(v) });
          },
        });
        undo.push(() => Object.defineProperty(proto, name, d));
      }
    }
  }
  // What a pass draws with but need not set itself: the context's state
  // when the pass begins (its font above all, set once at start-up), so
  // that a replay starts from the same state.
  const STATE = ['font', 'fillStyle', 'strokeStyle', 'lineWidth', 'lineCap', 'lineJoin', 'miterLimit', 'globalAlpha',
                 'globalCompositeOperation', 'lineDashOffset', 'textAlign', 'textBaseline', 'direction',
                 'imageSmoothingEnabled'];
  function startRecording() {
    ops = [];
    undo = [];
    const ctx = context();
    if (ctx) {
      for (const p of STATE) ops.push({ on: 0, p, v: ctx[p] });
      ops.push({ on: 0, m: 'setLineDash', a: [ctx.getLineDash()] });
    }
    wrap(CanvasRenderingContext2D.prototype, 'ctx');
    wrap(Path2D.prototype, 'path');
  }
  function stopRecording(keep) {
    for (const u of undo.reverse()) u();
    undo = [];
    if (keep) {
      bench.recorded = ops;
      bench.record = 'done';
    }
  }
})();
