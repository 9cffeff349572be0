// The page's own part, before the program's script: the state the tests
// and the end note read, the failure notes, and the Module settings. In a
// file of its own (no inline script), so that the page runs under
// `default-src 'self'; script-src 'self' 'wasm-unsafe-eval'`.
'use strict';

var orbeluneFrames = 0;
var orbeluneEnded = false;
var orbeluneExitStatus = null;

// The policy the page needs, named in the notes when one blocks it.
var orbelunePolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

// The first failure is the one shown, unless a later one knows better.
function orbeluneFailed(text, override) {
  var p = document.getElementById('failed');
  if (p && (p.hidden || override)) {
    p.textContent = text;
    p.hidden = false;
    document.getElementById('canvas').hidden = true;
  }
}

function orbeluneShowEnd(status) {
  // The last picture stays, shrunk to make room for the note below it.
  document.getElementById('ended').hidden = false;
}

(function() {
  // The scripts run: the note for pages whose scripts never do goes.
  var blocked = document.getElementById('blocked');
  if (blocked) blocked.parentNode.removeChild(blocked);

  window.addEventListener('error', function(e) {
    if (e.target && e.target.tagName === 'SCRIPT')
      orbeluneFailed('Orbelune could not be loaded: ' + (e.target.src || 'a script') + ' is missing.');
  }, true);

  // A policy stricter than the page's needs stops the program's script or
  // its WebAssembly without any other error reaching the page: say which.
  document.addEventListener('securitypolicyviolation', function(e) {
    var directive = e.effectiveDirective || e.violatedDirective || '';
    var what = e.blockedURI === 'wasm-eval' ? 'its WebAssembly' : e.blockedURI || 'a script';
    var fatal = directive.indexOf('script-src') === 0 ||
                (directive === 'connect-src' && /\.wasm$/.test(e.blockedURI || ''));
    if (fatal)
      orbeluneFailed('Orbelune could not start: the page\'s Content-Security-Policy (' + directive + ') blocks ' +
                     what + '. It needs at least ' + orbelunePolicy + '.', true);
  });

  // Opened from a file: address the browser refuses to fetch the .wasm, and
  // the failure reaches no handler of ours: say so when nothing has started.
  if (location.protocol === 'file:') {
    setTimeout(function() {
      if (!orbeluneFrames && !orbeluneEnded)
        orbeluneFailed('Orbelune could not start: browsers load it only from a web server. Serve this ' +
                       'folder (for example with python3 -m http.server) and open the page from there.');
    }, 3000);
  }

  // A program with a web app manifest works offline too: its service worker
  // keeps the program's files.
  if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator &&
      location.protocol !== 'file:') {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('orbelune-sw.js').catch(function(err) {
        console.warn('Orbelune works online only: ' + err);
      });
    });
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
    orbeluneFailed('This page needs a browser that runs WebAssembly.');
})();

// The program reads these settings and no others (its link names them).
var Module = {
  canvas: document.getElementById('canvas'),
  print: function(text) { console.log(text); },
  printErr: function(text) { console.error(text); },
  onAbort: function(what) { orbeluneFailed('Orbelune could not start: ' + what); },
};
