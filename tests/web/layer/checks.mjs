// The named checks of the layer's script tests: each prints ok or FAIL with
// its reason, and the script ends with failures() as its status.
let failed = 0;

export async function check(what, fn) {
  try {
    await fn();
    console.log(`ok   ${what}`);
  } catch (e) {
    fail(what, e);
  }
}

export function fail(what, e) {
  failed++;
  console.log(`FAIL ${what}: ${e.message}`);
}

export function failures() {
  return failed ? 1 : 0;
}
