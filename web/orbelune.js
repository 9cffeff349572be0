// The page side of the web layer: the canvas and its 2D context, the
// animation frame, timeouts, the page's events forwarded to the layer, the
// screen copies, the caret and the end of the program. Linked with
// --js-library; every function named orb_js_* is declared in js_canvas.h.
// The picture's texts for screen readers are orbelune-text.js's.
//
// Every function of the layer it calls (web_exports.h) is named in the
// __deps of the function that calls it: a program linked without one of
// them fails to link ("undefined symbol: web_...").
//
// Which side decides what an event means: here, which events reach the
// program at all (the page's own controls keep their keys, only the first
// finger of a touch counts, Control and the wheel zoom the page, the back
// and forward buttons stay off the history), what a finger does (moves, or
// the left button), a button pressed or released during a move, and that
// Enter's character comes with its key, not as a character event.
// web/input.cpp decides the rest: the contract's key codes, the modifiers,
// which keys the browser keeps (Tab, keys typed with Control, Alt or Meta
// but not AltGr), the wheel's notches and the buttons' codes.
//
// The program draws in logical pixels: the canvas's CSS size, but never less
// than the least size its page names (data-min-size="WxH" on the canvas), a
// smaller view showing the picture scaled down to fit
// (scale < 1), so that a phone shows the whole of it. The backing store has
// k device pixels per logical pixel: the device pixel ratio times the scale,
// lowered where the browser could not hold so large a canvas.
var OrbeluneLibrary = {
  $ORB: {
    minW: 0,  // the least picture, from the page; 0: none
    minH: 0,
    // The largest backing store: a side, and the pixels in all.
    MAX_SIDE: 16384,
    MAX_AREA: 67108864,
    canvas: null,
    ctx: null,
    cssW: 0,  // the view in logical pixels, as the program sees it
    cssH: 0,
    boxW: 0,  // the canvas's own CSS size
    boxH: 0,
    dpr: 1,
    scale: 1,  // CSS pixels per logical pixel
    k: 1,  // device pixels of the backing store per logical pixel
    caret: null,  // the caret's element, made on first use
    caretAt: null,  // [x, y, w, h] logical, or null when hidden
    touchRadius: false,  // a finger acts as the left button (radius) or only moves
    frame: 0,
    stopped: false,
    timeouts: {},
    strings: [],
    // Longer than any KeyboardEvent.key a browser gives.
    longestKey: 32,
    browserKey: false,
    copies: {},
    nextCopy: 1,
    colors: {},
    removers: [],
    // What the context holds, so that unchanged state is not set again.
    fill: null,
    stroke: null,
    width: null,
    font: null,

    css: function(c) {
      var s = ORB.colors[c];
      if (s === undefined) {
        s = 'rgba(' + (c >>> 24) + ',' + ((c >>> 16) & 255) + ',' + ((c >>> 8) & 255) + ',' + ((c & 255) / 255) + ')';
        ORB.colors[c] = s;
      }
      return s;
    },
    setFill: function(c) {
      if (ORB.fill !== c) {
        ORB.ctx.fillStyle = ORB.css(c);
        ORB.fill = c;
      }
    },
    setStroke: function(c, w) {
      if (ORB.stroke !== c) {
        ORB.ctx.strokeStyle = ORB.css(c);
        ORB.stroke = c;
      }
      if (ORB.width !== w) {
        ORB.ctx.lineWidth = w;
        ORB.width = w;
      }
    },
    setFont: function(id) {
      if (ORB.font !== id) {
        ORB.ctx.font = ORB.strings[id];
        ORB.font = id;
      }
    },
    forgetState: function() {
      ORB.fill = ORB.stroke = ORB.width = ORB.font = null;
    },
    // A logical rectangle as whole device pixels of the canvas.
    device: function(x, y, w, h, k) {
      var x0 = Math.round(x * k), y0 = Math.round(y * k);
      return [x0, y0, Math.round((x + w) * k) - x0, Math.round((y + h) * k) - y0];
    },
    listen: function(target, type, fn, options) {
      target.addEventListener(type, fn, options);
      ORB.removers.push(function() { target.removeEventListener(type, fn, options); });
    },
    // Fits the logical size and the backing store to the canvas's CSS size
    // and the device pixel ratio; true when anything changed (the picture is
    // then gone).
    fit: function() {
      var c = ORB.canvas;
      var r = c.getBoundingClientRect();
      var w = Math.max(0, Math.floor(r.width)), h = Math.max(0, Math.floor(r.height));
      var dpr = window.devicePixelRatio || 1;
      if (w === ORB.boxW && h === ORB.boxH && dpr === ORB.dpr) return false;
      ORB.boxW = w;
      ORB.boxH = h;
      ORB.dpr = dpr;
      var scale = 1;
      if (w > 0 && ORB.minW > 0) scale = Math.min(scale, w / ORB.minW);
      if (h > 0 && ORB.minH > 0) scale = Math.min(scale, h / ORB.minH);
      ORB.scale = scale;
      ORB.cssW = Math.floor(w / scale + 1e-6);
      ORB.cssH = Math.floor(h / scale + 1e-6);
      // Device pixels per CSS pixel, lowered for a view too large to hold.
      var ratio = Math.min(dpr, ORB.MAX_SIDE / Math.max(w, 1), ORB.MAX_SIDE / Math.max(h, 1),
                           Math.sqrt(ORB.MAX_AREA / Math.max(w * h, 1)));
      c.width = Math.max(1, Math.min(ORB.MAX_SIDE, Math.round(w * ratio)));
      c.height = Math.max(1, Math.min(ORB.MAX_SIDE, Math.round(h * ratio)));
      ORB.k = ORB.cssW > 0 ? c.width / ORB.cssW : 1;
      ORB.forgetState();
      ORB.placeCaret();
      return true;
    },
    // The caret: an element over the canvas that inverts what lies under it,
    // so that neither blinking nor a repaint touches the canvas for it.
    placeCaret: function() {
      var at = ORB.caretAt, el = ORB.caret;
      if (!at) {
        if (el) el.style.display = 'none';
        return;
      }
      if (!el) {
        el = ORB.caret = document.createElement('div');
        el.id = 'orbelune-caret';
        el.setAttribute('aria-hidden', 'true');
        var st = el.style;
        st.position = 'fixed';
        st.pointerEvents = 'none';
        st.background = '#fff';
        st.mixBlendMode = 'difference';
        document.body.appendChild(el);
      }
      var r = ORB.canvas.getBoundingClientRect(), s = ORB.scale;
      el.style.left = (r.left + at[0] * s) + 'px';
      el.style.top = (r.top + at[1] * s) + 'px';
      el.style.width = (at[2] * s) + 'px';
      el.style.height = (at[3] * s) + 'px';
      el.style.display = 'block';
    },
    withString: function(s, fn) {
      var sp = stackSave();
      try {
        return fn(allocateUTF8OnStack(s));
      } finally {
        stackRestore(sp);
      }
    },
    position: function(e) {
      var r = ORB.canvas.getBoundingClientRect();
      return [(e.clientX - r.left) / ORB.scale, (e.clientY - r.top) / ORB.scale];
    },
  },

  // The view: the canvas's size, the device pixel ratio and the context the
  // browser may drop; each change refits the canvas and repaints.
  $orbWatchView__deps: ['web_resize'],
  $orbWatchView: function() {
    var c = ORB.canvas;
    var onResize = function() {
      if (!ORB.stopped && ORB.fit()) _web_resize();
    };
    if (typeof ResizeObserver !== 'undefined') {
      var ro = new ResizeObserver(onResize);
      ro.observe(c);
      ORB.removers.push(function() { ro.disconnect(); });
    }
    ORB.listen(window, 'resize', onResize);
    // A move to a screen of another density changes the ratio alone. One
    // query at a time, for the ratio of the moment.
    var mq = null;
    var watchRatio = function() {
      if (mq) mq.removeEventListener('change', watchRatio);
      mq = null;
      if (typeof matchMedia !== 'function' || ORB.stopped) return;
      if (ORB.dpr !== (window.devicePixelRatio || 1)) onResize();
      mq = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      mq.addEventListener('change', watchRatio);
    };
    watchRatio();
    ORB.removers.push(function() {
      if (mq) mq.removeEventListener('change', watchRatio);
      mq = null;
    });
    // Not every change of the ratio is announced (emulated densities are
    // not): a look twice a second catches the rest.
    var poll = setInterval(function() {
      if ((window.devicePixelRatio || 1) !== ORB.dpr) onResize();
    }, 500);
    ORB.removers.push(function() { clearInterval(poll); });
    // A context the browser dropped (memory, a lost device) comes back empty.
    ORB.listen(c, 'contextlost', function() { ORB.lost = true; });
    ORB.listen(c, 'contextrestored', function() {
      ORB.lost = false;
      ORB.forgetState();
      if (!ORB.stopped) _web_resize();
    });
  },

  // Keys go to the program unless a control of the page is focused and the
  // key is its own (text fields take every key, buttons and links Return and
  // space). A key name longer than any real one is no key. The page's own
  // controls press keys through the same way in (orbelune:key).
  $orbWatchKeys__deps: ['web_key_down', 'web_key_up', 'web_key_char', 'web_key_reset'],
  $orbWatchKeys: function() {
    var c = ORB.canvas;
    ORB.listen(window, 'orbelune:key', function(e) {
      var key = typeof e.detail === 'string' ? e.detail : '';
      if (ORB.stopped || !key || key.length > 2) return;
      ORB.withString(key, function(p) { return _web_key_down(p, 0, 0, 0, 0, 0, 0); });
      for (var ch of key) _web_key_char(ch.codePointAt(0));
      ORB.withString(key, function(p) { return _web_key_up(p, 0, 0, 0); });
    });
    var keyName = function(e) {
      var key = typeof e.key === 'string' ? e.key : '';
      return key.length <= ORB.longestKey ? key : null;
    };
    var pagesKey = function(e) {
      var el = document.activeElement;
      if (!el || el === document.body || el === c) return false;
      if (el.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(el.tagName)) return true;
      return (e.key === 'Enter' || e.key === ' ') && (/^(BUTTON|A|SUMMARY)$/.test(el.tagName) ||
                                                      el.getAttribute('role') === 'button');
    };
    // A program's callback that traps must not leave the layer's key guard
    // set, or no key would arrive again.
    var guarded = function(fn) {
      try {
        return fn();
      } catch (err) {
        _web_key_reset();
        throw err;
      }
    };
    ORB.listen(window, 'keydown', function(e) {
      ORB.browserKey = false;
      var key = keyName(e);
      if (ORB.stopped || key === null || pagesKey(e)) return;
      var altgr = e.getModifierState && e.getModifierState('AltGraph') ? 1 : 0;
      var answer = guarded(function() {
        return ORB.withString(key, function(p) {
          return _web_key_down(p, e.code === 'NumpadEnter' ? 1 : 0, e.ctrlKey ? 1 : 0, e.shiftKey ? 1 : 0,
                               e.altKey ? 1 : 0, e.metaKey ? 1 : 0, altgr);
        });
      });
      if (answer === 1) e.preventDefault();
      ORB.browserKey = answer === 2;
    });
    // Enter gave its character with its key (web_key_down).
    ORB.listen(window, 'keypress', function(e) {
      if (ORB.stopped || ORB.browserKey || e.key === 'Enter' || keyName(e) === null || pagesKey(e)) return;
      var text = e.key && e.key.length ? e.key : String.fromCharCode(e.charCode || 0);
      guarded(function() {
        for (var ch of text) {
          var cp = ch.codePointAt(0);
          if (cp) _web_key_char(cp);
        }
      });
    });
    ORB.listen(window, 'keyup', function(e) {
      var key = keyName(e);
      if (ORB.stopped || key === null) return;
      var prevent = ORB.withString(key, function(p) {
        return _web_key_up(p, e.ctrlKey ? 1 : 0, e.shiftKey ? 1 : 0, e.altKey ? 1 : 0);
      });
      if (prevent) e.preventDefault();
    });
  },

  // Mouse, pen, touch and wheel: only the first finger of a touch counts. A
  // finger moves the pointer alone, or acts as the left button when the page
  // asked for that (orbelune:touch-radius).
  $orbWatchPointer__deps: ['web_pointer', 'web_wheel'],
  $orbWatchPointer: function() {
    var c = ORB.canvas;
    ORB.listen(window, 'orbelune:touch-radius', function(e) { ORB.touchRadius = !!e.detail; });
    var counts = function(e) { return e.pointerType !== 'touch' || e.isPrimary; };
    var moveOnly = function(e) { return e.pointerType === 'touch' && !ORB.touchRadius; };
    ORB.listen(c, 'pointerdown', function(e) {
      if (ORB.stopped || !counts(e)) return;
      try { c.setPointerCapture(e.pointerId); } catch (err) {}
      var p = ORB.position(e);
      _web_pointer(moveOnly(e) ? 0 : 1, p[0], p[1], e.button === 0 ? 0 : 1);
      e.preventDefault();
    });
    ORB.listen(c, 'pointermove', function(e) {
      if (ORB.stopped || !counts(e)) return;
      var p = ORB.position(e);
      if (moveOnly(e)) {
        _web_pointer(0, p[0], p[1], 0);
      } else if (e.button >= 0) {
        // Another button pressed or released while one is held.
        var bit = [1, 4, 2, 8, 16, 32][e.button] || 0;
        _web_pointer((e.buttons & bit) ? 1 : 2, p[0], p[1], e.button === 0 ? 0 : 1);
      } else {
        _web_pointer(0, p[0], p[1], 0);
      }
    });
    var up = function(e) {
      if (ORB.stopped || !counts(e)) return;
      var p = ORB.position(e);
      _web_pointer(moveOnly(e) ? 0 : 2, p[0], p[1], e.button > 0 ? 1 : 0);
    };
    ORB.listen(c, 'pointerup', up);
    ORB.listen(c, 'pointercancel', up);
    ORB.listen(c, 'contextmenu', function(e) { e.preventDefault(); });
    // The back and forward buttons (3 and 4) would leave the page and the
    // running program: the program gets them, the history does not.
    var keepPage = function(e) { if (e.button === 3 || e.button === 4) e.preventDefault(); };
    ORB.listen(window, 'pointerup', keepPage);
    ORB.listen(window, 'mouseup', keepPage);
    ORB.listen(c, 'wheel', function(e) {
      if (ORB.stopped || e.ctrlKey || !e.deltaY) return;  // Control and the wheel zoom the page
      _web_wheel(e.deltaY, e.deltaMode | 0);
      e.preventDefault();
    }, {passive: false});
  },

  // The keyboard focus: a press on the picture gives it the keys, also in a
  // frame of another page (the press is cancelled, so the browser does not).
  // A touch counts as the user's only once it ends, hence the release too.
  $orbWatchFocus__deps: ['web_focus'],
  $orbWatchFocus: function() {
    var c = ORB.canvas;
    var byPointer = false;
    var takeFocus = function() {
      if (ORB.stopped || document.activeElement === c) return;
      byPointer = true;
      c.focus({preventScroll: true});
      byPointer = false;
    };
    ORB.listen(c, 'pointerdown', takeFocus);
    ORB.listen(c, 'pointerup', takeFocus);
    // The focus ring shows when the keyboard brought the focus (Tab, also
    // into a frame), not after a click: the browser would show it at the
    // first key pressed, over the picture.
    ORB.listen(c, 'focus', function() {
      c.classList.toggle('orbelune-keyfocus', !byPointer && c.matches(':focus-visible'));
    });
    ORB.listen(c, 'blur', function() { c.classList.remove('orbelune-keyfocus'); });
    ORB.listen(window, 'focus', function() { if (!ORB.stopped) _web_focus(1); });
    ORB.listen(window, 'blur', function() { if (!ORB.stopped) _web_focus(0); });
  },

  orb_js_init__deps: ['$orbWatchView', '$orbWatchKeys', '$orbWatchPointer', '$orbWatchFocus'],
  orb_js_init: function() {
    // The page names its canvas (Module.canvas).
    var c = Module['canvas'];
    var ctx = null;
    try {
      ctx = c && c.getContext ? c.getContext('2d', {alpha: false}) : null;
    } catch (e) {
      ctx = null;
    }
    if (!ctx) {
      if (typeof orbeluneFailed === 'function') orbeluneFailed('This page needs a browser that can draw on an HTML canvas.');
      return 0;
    }
    ORB.canvas = c;
    ORB.ctx = ctx;
    // Reached by Tab like any control of a page.
    if (!c.hasAttribute('tabindex')) c.tabIndex = 0;
    ORB_TEXT.setup();
    var least = /^(\d{1,5})x(\d{1,5})$/.exec(c.getAttribute('data-min-size') || '');
    if (least) {
      ORB.minW = +least[1];
      ORB.minH = +least[2];
    }
    ORB.fit();
    orbWatchView();
    orbWatchKeys();
    orbWatchPointer();
    orbWatchFocus();
    return 1;
  },
  orb_js_view_width: function() { return ORB.cssW; },
  orb_js_view_height: function() { return ORB.cssH; },
  orb_js_screen_width: function() { return (window.screen && screen.width) | 0; },
  orb_js_screen_height: function() { return (window.screen && screen.height) | 0; },

  orb_js_request_frame__deps: ['web_frame'],
  orb_js_request_frame: function() {
    if (ORB.frame || ORB.stopped) return;
    ORB.frame = requestAnimationFrame(function() {
      ORB.frame = 0;
      if (!ORB.stopped) _web_frame();
    });
  },
  orb_js_set_timeout__deps: ['web_timer_fire'],
  orb_js_set_timeout: function(id, ms) {
    ORB.timeouts[id] = setTimeout(function() {
      delete ORB.timeouts[id];
      if (!ORB.stopped) _web_timer_fire(id);
    }, ms);
  },
  orb_js_stop__deps: ['web_shutdown'],
  orb_js_stop: function() {
    ORB.stopped = true;
    ORB.caretAt = null;
    if (ORB.caret) ORB.placeCaret();
    if (ORB.frame) cancelAnimationFrame(ORB.frame);
    ORB.frame = 0;
    for (var id in ORB.timeouts) clearTimeout(ORB.timeouts[id]);
    ORB.timeouts = {};
    ORB_TEXT.stop();
    ORB.removers.forEach(function(remove) { remove(); });
    ORB.removers = [];
    setTimeout(function() { _web_shutdown(); }, 0);
  },
  orb_js_ended: function(status) {
    window.orbeluneExitStatus = status;
    window.orbeluneEnded = true;
    if (typeof orbeluneShowEnd === 'function') orbeluneShowEnd(status);
  },
  orb_js_frame_done: function() {
    ORB_TEXT.end();
    window.orbeluneFrames = (window.orbeluneFrames | 0) + 1;
  },

  orb_js_begin_pass: function() {
    ORB_TEXT.begin();
    ORB.ctx.setTransform(ORB.k, 0, 0, ORB.k, 0, 0);
  },
  orb_js_fill_rect: function(x, y, w, h, rgba) {
    ORB.setFill(rgba);
    ORB.ctx.fillRect(x, y, w, h);
  },
  orb_js_stroke_path: function(buf, len, rgba, width, dashed, offset) {
    var ctx = ORB.ctx, h = HEAPF64, i = buf >> 3, end = i + len;
    ctx.beginPath();
    while (i < end) {
      var n = h[i++];
      ctx.moveTo(h[i], h[i + 1]);
      i += 2;
      for (var k = 1; k < n; ++k, i += 2) ctx.lineTo(h[i], h[i + 1]);
    }
    ORB.setStroke(rgba, width);
    if (dashed) {
      ctx.setLineDash([10, 10]);
      ctx.lineDashOffset = offset;
      ctx.stroke();
      ctx.setLineDash([]);
    } else {
      ctx.stroke();
    }
  },
  orb_js_fill_path: function(buf, n, rgba) {
    var ctx = ORB.ctx, h = HEAPF64, i = buf >> 3;
    ctx.beginPath();
    ctx.moveTo(h[i], h[i + 1]);
    for (var k = 1; k < n; ++k) ctx.lineTo(h[i + 2 * k], h[i + 2 * k + 1]);
    ctx.closePath();
    ORB.setFill(rgba);
    ctx.fill();
  },
  orb_js_stroke_circle: function(cx, cy, r, rgba, width) {
    var ctx = ORB.ctx;
    ctx.beginPath();
    ctx.arc(cx, cy, r, 0, 2 * Math.PI);
    ORB.setStroke(rgba, width);
    ctx.stroke();
  },

  orb_js_string: function(id, ptr, len) { ORB.strings[id] = UTF8ToString(ptr, len); },
  orb_js_forget_strings: function() {
    ORB.strings = [];
    ORB.font = null;
  },
  orb_js_font_metrics: function(font, ascent, descent) {
    var ctx = ORB.ctx;
    ctx.font = UTF8ToString(font);
    ORB.font = null;
    var m = ctx.measureText('Mg');
    var size = parseFloat(ctx.font) || 13;
    var a = m.fontBoundingBoxAscent, d = m.fontBoundingBoxDescent;
    if (!(a > 0) || !(d >= 0)) {
      a = 0.93 * size;
      d = 0.24 * size;
    }
    HEAPF64[ascent >> 3] = a;
    HEAPF64[descent >> 3] = d;
  },
  orb_js_char_width: function(font, cp) {
    ORB.setFont(font);
    return ORB.ctx.measureText(String.fromCodePoint(cp)).width;
  },
  orb_js_fill_text: function(font, id, x, baseline, rgba) {
    ORB.setFont(font);
    ORB.setFill(rgba);
    ORB.ctx.fillText(ORB.strings[id], x, baseline);
    ORB_TEXT.add(ORB.strings[id], x, baseline, ORB.strings[font]);
  },

  // A copy holds only the part that lies on the canvas (at most the
  // canvas's size, however large the rectangle); the rest of it is black.
  orb_js_copy: function(x, y, w, h) {
    var d = ORB.device(x, y, w, h, ORB.k);
    if (d[2] <= 0 || d[3] <= 0) return 0;
    var src = ORB.canvas;
    var x0 = Math.max(d[0], 0), y0 = Math.max(d[1], 0);
    var x1 = Math.min(d[0] + d[2], src.width), y1 = Math.min(d[1] + d[3], src.height);
    var part = null;
    if (x1 > x0 && y1 > y0) {
      try {
        part = document.createElement('canvas');
        part.width = x1 - x0;
        part.height = y1 - y0;
        var cc = part.getContext('2d', {alpha: false});
        if (!cc) return 0;
        cc.drawImage(src, x0, y0, x1 - x0, y1 - y0, 0, 0, x1 - x0, y1 - y0);
      } catch (e) {
        return 0;
      }
    }
    var id = ORB.nextCopy++;
    // The part's place within the copy, in the copy's device pixels.
    ORB.copies[id] = {canvas: part, px: x0 - d[0], py: y0 - d[1], k: ORB.k};
    return id;
  },
  orb_js_put: function(id, x, y, sx, sy, w, h) {
    var copy = ORB.copies[id];
    if (!copy) return;
    var s = ORB.device(sx, sy, w, h, copy.k), d = ORB.device(x, y, w, h, ORB.k);
    if (s[2] <= 0 || s[3] <= 0 || d[2] <= 0 || d[3] <= 0) return;
    var ctx = ORB.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    var p = copy.canvas;
    var ix0 = Math.max(s[0], copy.px), iy0 = Math.max(s[1], copy.py);
    var ix1 = Math.min(s[0] + s[2], copy.px + (p ? p.width : 0)), iy1 = Math.min(s[1] + s[3], copy.py + (p ? p.height : 0));
    var whole = p && ix0 === s[0] && iy0 === s[1] && ix1 === s[0] + s[2] && iy1 === s[1] + s[3];
    if (!whole) {
      ctx.fillStyle = '#000';
      ctx.fillRect(d[0], d[1], d[2], d[3]);
    }
    if (p && ix1 > ix0 && iy1 > iy0) {
      var kx = d[2] / s[2], ky = d[3] / s[3];
      ctx.drawImage(p, ix0 - copy.px, iy0 - copy.py, ix1 - ix0, iy1 - iy0, d[0] + (ix0 - s[0]) * kx,
                    d[1] + (iy0 - s[1]) * ky, (ix1 - ix0) * kx, (iy1 - iy0) * ky);
    }
    ctx.restore();
  },
  orb_js_delete_copy: function(id) { delete ORB.copies[id]; },
  orb_js_caret: function(x, y, w, h) {
    ORB.caretAt = [x, y, w, h];
    ORB.placeCaret();
  },
  orb_js_caret_hide: function() {
    ORB.caretAt = null;
    ORB.placeCaret();
  },

  orb_js_set_title: function(text) {
    document.title = UTF8ToString(text);
    ORB_TEXT.title(document.title);
  },
  orb_js_set_icon: function(path) {
    // A page that names its own icon keeps it as the program's: the icon
    // file of the desktop programs is far larger than the page's image of it.
    var link = document.querySelector('link[rel~="icon"]');
    if (link && link.getAttribute('href')) return;
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.href = UTF8ToString(path);
  },
  orb_js_set_cursor: function(css_name) {
    if (ORB.canvas) ORB.canvas.style.cursor = UTF8ToString(css_name);
  },
  orb_js_alert: function(title, text) { window.alert(UTF8ToString(title) + '\n\n' + UTF8ToString(text)); },
  orb_js_confirm: function(title, text) {
    return window.confirm(UTF8ToString(title) + '\n\n' + UTF8ToString(text)) ? 1 : 0;
  },
};

// Every function reaches the shared state, which reaches the text mirror.
// UTF8ToString, allocateUTF8OnStack and HEAPF64 are always part of this
// runtime (it takes no dependencies on them); the stack is the program's.
OrbeluneLibrary.$ORB__deps = ['$ORB_TEXT', 'stackSave', 'stackRestore'];
autoAddDeps(OrbeluneLibrary, '$ORB');
mergeInto(LibraryManager.library, OrbeluneLibrary);
