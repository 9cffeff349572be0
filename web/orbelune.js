// The page side of the web layer: the canvas and its 2D context, the
// animation frame, timeouts, the page's events forwarded to the layer, the
// screen copies and the end of the program. Linked with --js-library; every
// function named orb_js_* is declared in js_canvas.h. The picture's texts
// for screen readers are orbelune-text.js's.
var OrbeluneLibrary = {
  $ORB: {
    canvas: null,
    ctx: null,
    cssW: 0,
    cssH: 0,
    dpr: 1,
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
    // A CSS rectangle as whole device pixels of the canvas.
    device: function(x, y, w, h, dpr) {
      var x0 = Math.round(x * dpr), y0 = Math.round(y * dpr);
      return [x0, y0, Math.round((x + w) * dpr) - x0, Math.round((y + h) * dpr) - y0];
    },
    listen: function(target, type, fn, options) {
      target.addEventListener(type, fn, options);
      ORB.removers.push(function() { target.removeEventListener(type, fn, options); });
    },
    // Fits the backing store to the canvas's CSS size times the device pixel
    // ratio; true when anything changed (the picture is then gone).
    fit: function() {
      var c = ORB.canvas;
      var r = c.getBoundingClientRect();
      var w = Math.max(0, Math.floor(r.width)), h = Math.max(0, Math.floor(r.height));
      var dpr = window.devicePixelRatio || 1;
      if (w === ORB.cssW && h === ORB.cssH && dpr === ORB.dpr) return false;
      ORB.cssW = w;
      ORB.cssH = h;
      ORB.dpr = dpr;
      c.width = Math.max(1, Math.round(w * dpr));
      c.height = Math.max(1, Math.round(h * dpr));
      ORB.forgetState();
      return true;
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
      return [e.clientX - r.left, e.clientY - r.top];
    },
    install: function() {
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
      // A move to a screen of another density changes the ratio alone.
      var watchRatio = function() {
        if (typeof matchMedia !== 'function' || ORB.stopped) return;
        var mq = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        var changed = function() {
          mq.removeEventListener('change', changed);
          onResize();
          watchRatio();
        };
        mq.addEventListener('change', changed);
        ORB.removers.push(function() { mq.removeEventListener('change', changed); });
      };
      watchRatio();
      // Not every change of the ratio is announced (emulated densities are
      // not): a look twice a second catches the rest.
      var poll = setInterval(function() {
        if ((window.devicePixelRatio || 1) !== ORB.dpr) onResize();
      }, 500);
      ORB.removers.push(function() { clearInterval(poll); });
      // Keys go to the program unless a control of the page is focused and
      // the key is its own (text fields take every key, buttons and links
      // Return and space). A key name longer than any real one is no key.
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
      // A program's callback that traps must not leave the layer's key
      // guard set, or no key would arrive again.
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
      // Mouse, pen and touch: a finger acts as the left button; only the
      // first finger of a touch counts.
      var counts = function(e) { return e.pointerType !== 'touch' || e.isPrimary; };
      ORB.listen(c, 'pointerdown', function(e) {
        if (ORB.stopped || !counts(e)) return;
        try { c.setPointerCapture(e.pointerId); } catch (err) {}
        var p = ORB.position(e);
        _web_pointer(1, p[0], p[1], e.button === 0 ? 0 : 1);
        e.preventDefault();
      });
      ORB.listen(c, 'pointermove', function(e) {
        if (ORB.stopped || !counts(e)) return;
        var p = ORB.position(e);
        if (e.button >= 0) {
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
        _web_pointer(2, p[0], p[1], e.button > 0 ? 1 : 0);
      };
      ORB.listen(c, 'pointerup', up);
      ORB.listen(c, 'pointercancel', up);
      ORB.listen(c, 'contextmenu', function(e) { e.preventDefault(); });
      // A press on the picture gives it the keys, also in a frame of another
      // page (the press is cancelled, so the browser does not). A touch
      // counts as the user's only once it ends, hence the release too.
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
      ORB.listen(window, 'focus', function() { if (!ORB.stopped) _web_focus(1); });
      ORB.listen(window, 'blur', function() { if (!ORB.stopped) _web_focus(0); });
    },
  },

  orb_js_init: function() {
    var c = document.getElementById('canvas');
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
    ORB.fit();
    ORB.install();
    return 1;
  },
  orb_js_view_width: function() { return ORB.cssW; },
  orb_js_view_height: function() { return ORB.cssH; },
  orb_js_pixel_ratio: function() { return ORB.dpr; },
  orb_js_screen_width: function() { return (window.screen && screen.width) | 0; },
  orb_js_screen_height: function() { return (window.screen && screen.height) | 0; },

  orb_js_request_frame: function() {
    if (ORB.frame || ORB.stopped) return;
    ORB.frame = requestAnimationFrame(function() {
      ORB.frame = 0;
      if (!ORB.stopped) _web_frame();
    });
  },
  orb_js_set_timeout: function(id, ms) {
    ORB.timeouts[id] = setTimeout(function() {
      delete ORB.timeouts[id];
      if (!ORB.stopped) _web_timer_fire(id);
    }, ms);
  },
  orb_js_stop: function() {
    ORB.stopped = true;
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
    ORB.ctx.setTransform(ORB.dpr, 0, 0, ORB.dpr, 0, 0);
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

  orb_js_copy: function(x, y, w, h) {
    var d = ORB.device(x, y, w, h, ORB.dpr);
    if (d[2] <= 0 || d[3] <= 0) return 0;
    var copy;
    try {
      copy = document.createElement('canvas');
      copy.width = d[2];
      copy.height = d[3];
      var cc = copy.getContext('2d', {alpha: false});
      if (!cc) return 0;
      cc.fillStyle = '#000';
      cc.fillRect(0, 0, d[2], d[3]);
      // Only what lies on the canvas; the rest stays black.
      var src = ORB.canvas;
      var x0 = Math.max(d[0], 0), y0 = Math.max(d[1], 0);
      var x1 = Math.min(d[0] + d[2], src.width), y1 = Math.min(d[1] + d[3], src.height);
      if (x1 > x0 && y1 > y0) cc.drawImage(src, x0, y0, x1 - x0, y1 - y0, x0 - d[0], y0 - d[1], x1 - x0, y1 - y0);
    } catch (e) {
      return 0;
    }
    var id = ORB.nextCopy++;
    ORB.copies[id] = {canvas: copy, dpr: ORB.dpr};
    return id;
  },
  orb_js_put: function(id, x, y, sx, sy, w, h) {
    var copy = ORB.copies[id];
    if (!copy) return;
    var s = ORB.device(sx, sy, w, h, copy.dpr), d = ORB.device(x, y, w, h, ORB.dpr);
    if (s[2] <= 0 || s[3] <= 0 || d[2] <= 0 || d[3] <= 0) return;
    var ctx = ORB.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(copy.canvas, s[0], s[1], s[2], s[3], d[0], d[1], d[2], d[3]);
    ctx.restore();
  },
  orb_js_delete_copy: function(id) { delete ORB.copies[id]; },
  orb_js_invert: function(x, y, w, h) {
    var d = ORB.device(x, y, w, h, ORB.dpr);
    var ctx = ORB.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = 'difference';
    ctx.fillStyle = '#fff';
    ctx.fillRect(d[0], d[1], d[2], d[3]);
    ctx.restore();
  },

  orb_js_set_title: function(text) {
    document.title = UTF8ToString(text);
    ORB_TEXT.title(document.title);
  },
  orb_js_set_icon: function(path) {
    var link = document.querySelector('link[rel~="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.href = UTF8ToString(path);
  },
  orb_js_set_cursor: function(type) {
    if (ORB.canvas) ORB.canvas.style.cursor = type === 30 ? 'text' : type === 31 ? 'wait' : 'default';
  },
  orb_js_alert: function(title, text) { window.alert(UTF8ToString(title) + '\n\n' + UTF8ToString(text)); },
  orb_js_confirm: function(title, text) {
    return window.confirm(UTF8ToString(title) + '\n\n' + UTF8ToString(text)) ? 1 : 0;
  },
};

// Every function reaches the shared state.
for (var name in OrbeluneLibrary) {
  if (name.indexOf('orb_js_') === 0) OrbeluneLibrary[name + '__deps'] = ['$ORB', '$ORB_TEXT'];
}
mergeInto(LibraryManager.library, OrbeluneLibrary);
