// The picture's texts for screen readers: the texts of the last complete
// repaint, in reading order (top to bottom, left to right, one line per
// baseline), kept in hidden elements beside the canvas, a parallel text of
// it. Changes are announced through a polite live region, only once the
// picture rests and at most every 2 s, so that a rotation is no stream of
// numbers. Linked with --js-library after orbelune.js, which calls it.
var OrbeluneTextLibrary = {
  $ORB_TEXT: {
    items: [],      // baseline, x, font, text of each text of the pass being drawn
    pending: null,  // the items of the last complete pass, not yet in the mirror
    lines: [],      // what the mirror holds
    heard: null,    // lines as last announced (null: before the first picture)
    mirror: null,
    live: null,
    lastMirror: -1e9,
    lastAnnounce: -1e9,
    timer: 0,
    // How long the picture must be still to rest, how often the mirror
    // follows a moving picture, how often a change is announced, and how
    // many lines one announcement reads (ms, ms, ms, lines).
    restMs: 500,
    followMs: 1000,
    announceMs: 2000,
    mostLines: 12,

    element: function(id, make) {
      var el = document.getElementById(id);
      if (!el) {
        el = make();
        el.id = id;
        el.className = 'orbelune-sr';
        ORB.canvas.parentNode.insertBefore(el, ORB.canvas.nextSibling);
      }
      return el;
    },
    setup: function() {
      var c = ORB.canvas;
      if (!c.hasAttribute('role')) c.setAttribute('role', 'application');
      if (!c.hasAttribute('aria-label')) {
        c.setAttribute('aria-label', document.title);
        ORB_TEXT.labelFollowsTitle = true;
      }
      ORB_TEXT.live = ORB_TEXT.element('orbelune-live', function() {
        var el = document.createElement('div');
        el.setAttribute('aria-live', 'polite');
        return el;
      });
      ORB_TEXT.mirror = ORB_TEXT.element('orbelune-text', function() {
        var el = document.createElement('div');
        el.setAttribute('role', 'region');
        el.setAttribute('aria-label', 'Texts of the picture');
        return el;
      });
    },
    title: function(text) {
      if (ORB_TEXT.labelFollowsTitle && ORB.canvas) ORB.canvas.setAttribute('aria-label', text);
    },
    begin: function() { ORB_TEXT.items = []; },
    // Kept flat and as drawn (four entries a text): this runs for every
    // text of every frame.
    add: function(text, x, baseline, font) {
      ORB_TEXT.items.push(baseline, x, font, text);
    },
    // Reading order: by baseline, texts within half a line of the first of
    // a line joining it, each line from left to right.
    group: function(flat) {
      var items = [], sizes = {};
      for (var i = 0; i < flat.length; i += 4) {
        var text = flat[i + 3] ? flat[i + 3].trim() : '';
        if (!text) continue;
        var font = flat[i + 2];
        if (!(font in sizes)) sizes[font] = parseFloat((/([\d.]+)px/.exec(font) || [])[1]) || 13;
        items.push([flat[i], flat[i + 1], sizes[font], text]);
      }
      items.sort(function(a, b) { return a[0] - b[0] || a[1] - b[1]; });
      var lines = [], line = null;
      items.forEach(function(it) {
        if (!line || it[0] - line.baseline > it[2] / 2) {
          line = {baseline: it[0], parts: []};
          lines.push(line);
        }
        line.parts.push(it);
      });
      return lines.map(function(l) {
        l.parts.sort(function(a, b) { return a[1] - b[1]; });
        return l.parts.map(function(p) { return p[3]; }).join(' ');
      });
    },
    same: function(a, b) {
      if (!a || a.length !== b.length) return false;
      for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
      return true;
    },
    // A pass is through. Its texts are put in order only when the mirror
    // takes them, not at every frame of a moving picture.
    end: function() {
      if (!ORB_TEXT.mirror) return;
      ORB_TEXT.pending = ORB_TEXT.items;
      ORB_TEXT.items = [];
      if (performance.now() - ORB_TEXT.lastMirror >= ORB_TEXT.followMs) ORB_TEXT.show();
      ORB_TEXT.wait(ORB_TEXT.restMs);
    },
    wait: function(ms) {
      clearTimeout(ORB_TEXT.timer);
      ORB_TEXT.timer = setTimeout(ORB_TEXT.rested, ms);
    },
    show: function() {
      var lines = ORB_TEXT.group(ORB_TEXT.pending), m = ORB_TEXT.mirror;
      ORB_TEXT.pending = null;
      ORB_TEXT.lastMirror = performance.now();
      if (ORB_TEXT.same(lines, ORB_TEXT.lines)) return;
      ORB_TEXT.lines = lines;
      // The first picture is read from the mirror, not announced.
      if (ORB_TEXT.heard === null) ORB_TEXT.heard = lines;
      // Only the lines that changed are replaced.
      while (m.children.length > lines.length) m.removeChild(m.lastChild);
      lines.forEach(function(text, i) {
        var p = m.children[i];
        if (!p) p = m.appendChild(document.createElement('p'));
        if (p.textContent !== text) p.textContent = text;
      });
    },
    rested: function() {
      ORB_TEXT.timer = 0;
      if (ORB.stopped) return;
      if (ORB_TEXT.pending) ORB_TEXT.show();
      var lines = ORB_TEXT.lines;
      if (ORB_TEXT.same(ORB_TEXT.heard, lines)) return;
      var due = ORB_TEXT.lastAnnounce + ORB_TEXT.announceMs - performance.now();
      if (due > 0) return ORB_TEXT.wait(due);
      var before = new Set(ORB_TEXT.heard);
      var news = lines.filter(function(l) { return !before.has(l); }).slice(0, ORB_TEXT.mostLines);
      ORB_TEXT.heard = lines;
      if (!news.length) return;
      ORB_TEXT.lastAnnounce = performance.now();
      var live = ORB_TEXT.live;
      live.textContent = '';
      news.forEach(function(text) { live.appendChild(document.createElement('p')).textContent = text; });
    },
    stop: function() { clearTimeout(ORB_TEXT.timer); },
  },
};
OrbeluneTextLibrary.$ORB_TEXT__deps = ['$ORB'];
mergeInto(LibraryManager.library, OrbeluneTextLibrary);
