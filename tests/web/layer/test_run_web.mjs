// make run PROGRAM=unitcircle-web with a display (cmake/run-web.sh), with a
// stand-in for the system's xdg-open: it serves the program's own files and
// nothing else of the build tree, and when the browser does not open it says
// so with the address to open, serving on.
//   node test_run_web.mjs RUN_WEB_SH BUILD
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { check, fail, failures } from './checks.mjs';

const [runWeb, build] = process.argv.slice(2);
const top = mkdtempSync(path.join(os.tmpdir(), 'run-web-test-'));

// What the stand-in does: [name, script body, its status]. The first is
// what Chromium does as root without --no-sandbox, passed on by xdg-open.
const openers = [
  ['refused', `echo "[1:1:ERROR:zygote_host_impl_linux.cc(100)] Running as root without --no-sandbox is not supported." >&2`, 4],
  ['opened', '', 0],
];

// The files of the page, and files of the build tree beside the program
// that must not be served.
const served = ['unitcircle-web.html', 'unitcircle-web.js', 'unitcircle-web.wasm', 'orbelune.png', '', 'index.html'];
const hidden = ['Makefile', 'cmake_install.cmake', 'liborbelune_app_core.a', 'CMakeFiles/unitcircle-web.dir/link.txt',
                'CMakeCache.txt', 'app/unitcircle-web.html', '../web/app/Makefile'];

async function status(url) {
  return (await fetch(url, { redirect: 'manual' })).status;
}


for (const [name, body, code] of openers) {
  const bin = path.join(top, name);
  const args = path.join(top, `${name}.args`);
  mkdirSync(bin, { recursive: true });
  const opener = path.join(bin, 'xdg-open');
  writeFileSync(opener, `#!/bin/sh\necho "$@" > '${args}'\n${body}\nexit ${code}\n`);
  chmodSync(opener, 0o755);

  const env = { ...process.env, PATH: `${bin}${path.delimiter}${process.env.PATH}`, DISPLAY: ':99' };
  delete env.ORBELUNE_RUN_DEMO;
  const child = spawn(runWeb, [build], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  child.stdout.on('data', (d) => (out += d));
  child.stderr.on('data', (d) => (out += d));
  const ended = new Promise((resolve) => child.on('exit', (c, sig) => resolve(sig || c)));
  // Until PATTERN shows in the output, or the script ends, or 30 s pass.
  const until = async (pattern) => {
    const deadline = Date.now() + 30000;
    while (!pattern.test(out)) {
      if (child.exitCode !== null || Date.now() > deadline) throw new Error(`no ${pattern} in:\n${out}`);
      await new Promise((r) => setTimeout(r, 50));
    }
    return out.match(pattern);
  };

  try {
    const [, page] = await until(/serving unitcircle-web at (http:\/\/127\.0\.0\.1:\d+\/unitcircle-web\.html)/);
    const base = page.replace(/unitcircle-web\.html$/, '');
    // The stand-in has run once it has written its arguments.
    const deadline = Date.now() + 30000;
    for (;;) {
      try {
        if (readFileSync(args, 'utf8').trim()) break;
      } catch {
        // not yet run
      }
      if (Date.now() > deadline) throw new Error('xdg-open was never started');
      await new Promise((r) => setTimeout(r, 50));
    }
    await check(`${name}: xdg-open is given the page`, async () => {
      assert.equal(readFileSync(args, 'utf8').trim(), page);
    });
    if (code) {
      await check(`${name}: the failure is reported with the address to open`, async () => {
        await until(new RegExp(`open ${page.replace(/[.]/g, '\\.')} in a browser`));
        assert.match(out, new RegExp(`opening a browser failed \\(xdg-open ended with status ${code}\\)`));
        assert.match(out, /Running as root without --no-sandbox is not supported/);
      });
    } else {
      await check(`${name}: no failure is reported`, async () => {
        // A failure would be reported within moments of the stand-in's end.
        await new Promise((r) => setTimeout(r, 1000));
        assert.doesNotMatch(out, /failed/);
      });
    }
    await check(`${name}: the page's files are served`, async () => {
      for (const f of served) assert.equal(await status(base + f), 200, f);
    });
    await check(`${name}: nothing else of the build tree is served`, async () => {
      for (const f of hidden) assert.equal(await status(base + f), 404, f);
    });
    await check(`${name}: the server ends with the run`, async () => {
      child.kill('SIGTERM');
      assert.equal(await ended, 0);
      await assert.rejects(fetch(page), 'the server still answers');
    });
  } catch (e) {
    fail(name, e);
  } finally {
    child.kill('SIGKILL');
  }
}
rmSync(top, { recursive: true, force: true });
process.exit(failures());
