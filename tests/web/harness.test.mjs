// The page server that the browser tests, the demonstration and the
// benchmark start (harness serve()) is a process of its own: it must end
// with the program that started it, also when that program fails before it
// gets to close the server (Chromium missing, puppeteer-core not installed).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const harness = new URL('./lib/harness.mjs', import.meta.url).href;
const dir = mkdtempSync(path.join(os.tmpdir(), 'harness-serve-'));
writeFileSync(path.join(dir, 'index.html'), '<p>page</p>');
process.on('exit', () => rmSync(dir, { recursive: true, force: true }));

// Runs a program that serves DIR, fetches its page, prints the address and
// the answer's status, then ends as ENDING says.
function runServing(ending) {
  const program = `
    const h = await import(${JSON.stringify(harness)});
    const server = await h.serve(${JSON.stringify(dir)});
    const answer = await fetch(server.url + 'index.html');
    console.log(server.url, answer.status);
    ${ending}`;
  const child = spawn(process.execPath, ['--input-type=module', '-e', program], {
    // Not our error stream: a server left behind would hold it open.
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  let out = '';
  child.stdout.on('data', (d) => (out += d));
  return new Promise((resolve) => child.on('exit', (code) => resolve({ code, out: out.trim() })));
}

function answers(url) {
  return new Promise((resolve) => {
    const req = http.get(url, (res) => {
      res.resume();
      resolve(true);
    });
    req.on('error', () => resolve(false));
    req.setTimeout(1000, () => req.destroy());
  });
}

async function stillServingAfter(url, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (!(await answers(url))) return false;
    await new Promise((r) => setTimeout(r, 100));
  }
  return true;
}

const endings = [
  ['fails with an exception', "throw new Error('failed on purpose');", 1],
  ['calls process.exit', 'process.exit(3);', 3],
  ['closes the server and ends', 'server.close();', 0],
];
for (const [what, ending, status] of endings) {
  test(`the page server ends when the program that started it ${what}`, async () => {
    const { code, out } = await runServing(ending);
    const [url, answer] = out.split(' ');
    assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/, `the program printed ${JSON.stringify(out)}`);
    assert.equal(answer, '200', 'the server answered while its program ran');
    assert.equal(code, status);
    assert.equal(await stillServingAfter(url, 5000), false, `${url} still answers after its program ended`);
  });
}
