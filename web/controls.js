// The page's controls (a program's page lists them in #controls): each
// button with data-key sends that key to the program the way the keyboard
// does; a button with data-touch-radius chooses whether a finger sets the
// radius too. The panel shows from the start where there is no fine pointer
// or no hover, and is one press of its toggle away elsewhere.
(function() {
  var nav = document.getElementById('controls');
  if (!nav) return;
  var toggle = document.getElementById('controls-toggle');
  var panel = document.getElementById('controls-panel');
  var setOpen = function(open) {
    panel.hidden = !open;
    toggle.setAttribute('aria-expanded', open ? 'true' : 'false');
  };
  var touchFirst = window.matchMedia && matchMedia('(pointer: coarse), (hover: none)').matches;
  setOpen(!!touchFirst);
  toggle.addEventListener('click', function() { setOpen(panel.hidden); });

  nav.addEventListener('click', function(e) {
    var b = e.target.closest ? e.target.closest('button') : null;
    if (!b || !nav.contains(b)) return;
    if (b.hasAttribute('data-key')) {
      window.dispatchEvent(new CustomEvent('orbelune:key', {detail: b.getAttribute('data-key')}));
    } else if (b.hasAttribute('data-touch-radius')) {
      var on = b.getAttribute('aria-pressed') !== 'true';
      b.setAttribute('aria-pressed', on ? 'true' : 'false');
      window.dispatchEvent(new CustomEvent('orbelune:touch-radius', {detail: on}));
    }
  });
  // Enter and Space press the focused button; the program must not get
  // them as keys of its own as well. Other keys go on to the program.
  var own = function(e) {
    if ((e.key === 'Enter' || e.key === ' ') && e.target && e.target.tagName === 'BUTTON') e.stopPropagation();
  };
  ['keydown', 'keypress', 'keyup'].forEach(function(type) { nav.addEventListener(type, own); });
})();
