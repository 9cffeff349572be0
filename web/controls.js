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
  var buttonAt = function(node) {
    var b = node && node.closest ? node.closest('button') : null;
    return b && nav.contains(b) ? b : null;
  };
  var press = function(b) {
    if (b === toggle) {
      setOpen(panel.hidden);
    } else if (b.hasAttribute('data-key')) {
      window.dispatchEvent(new CustomEvent('orbelune:key', {detail: b.getAttribute('data-key')}));
    } else if (b.hasAttribute('data-touch-radius')) {
      var on = b.getAttribute('aria-pressed') !== 'true';
      b.setAttribute('aria-pressed', on ? 'true' : 'false');
      window.dispatchEvent(new CustomEvent('orbelune:touch-radius', {detail: on}));
    }
  };

  // A finger or pen presses its button when it lifts over it: after a quick
  // swipe on the picture the browser makes no click of the next tap for a
  // second or more (the tap only stops the swipe's glide), and that press
  // must not be lost. The click that follows a tap is the same press; a
  // click from the keyboard (Enter, Space) has no count of presses and is
  // always one.
  var down = null, tapped = null;
  nav.addEventListener('pointerdown', function(e) {
    down = e.pointerType === 'mouse' ? null : buttonAt(e.target);
    tapped = null;
  });
  nav.addEventListener('pointercancel', function() { down = null; });
  nav.addEventListener('pointerup', function(e) {
    var b = down;
    down = null;
    if (b && e.pointerType !== 'mouse' && buttonAt(document.elementFromPoint(e.clientX, e.clientY)) === b) {
      tapped = b;
      press(b);
    }
  });
  nav.addEventListener('click', function(e) {
    var b = buttonAt(e.target);
    if (!b) return;
    if (b === tapped && e.detail > 0) {
      tapped = null;
      return;
    }
    press(b);
  });
  // Enter and Space press the focused button; the program must not get
  // them as keys of its own as well. Other keys go on to the program.
  var own = function(e) {
    if ((e.key === 'Enter' || e.key === ' ') && e.target && e.target.tagName === 'BUTTON') e.stopPropagation();
  };
  ['keydown', 'keypress', 'keyup'].forEach(function(type) { nav.addEventListener(type, own); });
})();
