// Shrinks the files of a web program in place, for the first load's sake:
// scripts through terser (Debian's node-terser), style sheets, pages and
// manifests by dropping comments and spacing that mean nothing.
//   node web-minify.mjs [--program FILE.js] FILE...
// The program's script (emscripten's output with the layer's library) is one
// script of its own: its top-level names are renamed too, but `Module`, which
// the page's own script fills first. Other scripts share the page's globals,
// so only their local names change.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const require = createRequire(import.meta.url);

// Debian keeps its node modules in /usr/share/nodejs: run with NODE_PATH
// naming it when node does not search there itself.
function terser() {
  try {
    return require('terser');
  } catch (e) {
    console.error(`web-minify: terser not found (${e.message.split('\n')[0]}); ` +
                  'install node-terser (cmake/install-deps.sh web) and run with NODE_PATH=/usr/share/nodejs');
    process.exit(1);
  }
}

// TEXT with quoted strings copied as they are; elsewhere STEP(text, i, out)
// answers [n, out'] to replace the n characters at i by making out' the
// output so far, or [0] to copy the character.
function outsideStrings(text, step) {
  let out = '';
  for (let i = 0; i < text.length;) {
    const c = text[i];
    if (c === '"' || c === "'") {
      let j = i + 1;
      while (j < text.length && text[j] !== c) j += text[j] === '\\' ? 2 : 1;
      out += text.slice(i, j + 1);
      i = j + 1;
      continue;
    }
    const [length, put] = step(text, i, out);
    if (length) {
      out = put;
      i += length;
    } else {
      out += c;
      i += 1;
    }
  }
  return out;
}

// Comments go, spacing shrinks to one space, and none is left beside the
// punctuation around declarations (a space before a colon stays: in a
// selector it is a combinator).
export function minifyCss(text) {
  return outsideStrings(text, (t, i, out) => {
    if (t.startsWith('/*', i)) {
      const end = t.indexOf('*/', i + 2);
      return [(end < 0 ? t.length : end + 2) - i, out];
    }
    const space = /^\s+/.exec(t.slice(i, i + 256));
    if (space) {
      const next = t[i + space[0].length];
      const drop = out === '' || '{};,:'.includes(out[out.length - 1]) || next === undefined || '{};,'.includes(next);
      return [space[0].length, drop ? out : out + ' '];
    }
    if (t[i] === '}' && out.endsWith(';')) return [1, out.slice(0, -1) + '}'];
    return [0, out];
  }).trim() + '\n';
}

// Comments and the indentation of lines go; HTML makes no difference
// between one white space and many outside <pre>, <textarea> and scripts,
// which the pages do not hold inline.
export function minifyHtml(text) {
  if (/<(pre|textarea|script)\b[^>]*>[^<]/i.test(text)) return text;
  return text.replace(/<!--(?!\[)[\s\S]*?-->\n?/g, '').replace(/\n[ \t]+/g, '\n').replace(/\n{2,}/g, '\n');
}

async function minifyJs(text, program) {
  const options = program
    ? { compress: { passes: 2 }, mangle: { toplevel: true, reserved: ['Module'] }, toplevel: true }
    : { compress: { passes: 2 }, mangle: true };
  const { code } = await terser().minify(text, options);
  return code + '\n';
}

async function main(args) {
  const jobs = [];
  for (let i = 0; i < args.length; ++i) {
    const program = args[i] === '--program';
    const file = program ? args[++i] : args[i];
    jobs.push((async () => {
      const text = readFileSync(file, 'utf8');
      let out;
      if (file.endsWith('.js')) out = await minifyJs(text, program);
      else if (file.endsWith('.css')) out = minifyCss(text);
      else if (file.endsWith('.html')) out = minifyHtml(text);
      else if (file.endsWith('.webmanifest') || file.endsWith('.json')) out = JSON.stringify(JSON.parse(text)) + '\n';
      else throw new Error(`web-minify: no rule for ${file}`);
      if (out !== text) writeFileSync(file, out);
    })());
  }
  for (const job of jobs) await job;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await main(process.argv.slice(2));
