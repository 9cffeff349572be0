// The shrinking of the web programs' style sheets and pages
// (cmake/web-minify.mjs): what it drops never changes what they mean.
// The scripts go through terser; every browser test runs them minified.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { minifyCss, minifyHtml } from '../../cmake/web-minify.mjs';

test('style sheets keep their meaning', () => {
  for (const [css, want] of [
    ['/* a note */\na { color: red; }\n', 'a{color:red}\n'],
    // A space before a colon is a combinator in a selector.
    ['#controls :focus { outline: none; }', '#controls :focus{outline:none}\n'],
    ['a , b > c { margin : 0 }', 'a,b > c{margin :0}\n'],
    // Strings and the spaces of values stay as written.
    ['p { font: 16px "DejaVu  Sans /* no */", serif; }', 'p{font:16px "DejaVu  Sans /* no */",serif}\n'],
    ["q::before { content: '; }'; }", "q::before{content:'; }'}\n"],
    ['div { width: calc(100% - 44px); clip: rect(0 0 0 0) }', 'div{width:calc(100% - 44px);clip:rect(0 0 0 0)}\n'],
    ['@media (pointer: coarse), (hover: none) {\n  b { min-height: 44px; }\n}', '@media (pointer:coarse),(hover:none){b{min-height:44px}}\n'],
    ['a { b: c } /* unterminated', 'a{b:c}\n'],
  ]) assert.equal(minifyCss(css), want, css);
});

test('pages keep their meaning', () => {
  assert.equal(minifyHtml('<body>\n<!-- note\n  more -->\n<nav>\n  <button>A\n    b</button>\n\n</nav>\n'),
               '<body>\n<nav>\n<button>A\nb</button>\n</nav>\n');
  // Where white space counts, the page is left as it is.
  for (const page of ['<pre>\n  x\n</pre>', '<textarea>\n  x</textarea>', '<script>\n  var a;</script>'])
    assert.equal(minifyHtml(page), page);
  // A conditional comment is not a note.
  assert.equal(minifyHtml('<!--[if IE]>x<![endif]-->'), '<!--[if IE]>x<![endif]-->');
});
