#!/bin/bash
# What `make run` and `make screenshots` do without a display:
#   run_demo.sh SOURCE BUILD chrome-demo   the chrome demo's demonstration
#       ends by itself, status 0, with its three screenshots;
#   run_demo.sh SOURCE BUILD screenshots   two runs of make-screenshots.sh
#       write the same bytes (the browser picture too when it is made);
#   run_demo.sh SOURCE BUILD ignore-quit PROGRAM   a program that ignores
#       the quit key is ended within the time limit, and the run fails.
set -u
source_dir=$1 build=$2 case=$3 program=${4:-}
out="$build/tests/e2e/run-demo-$case"
rm -rf "$out"
mkdir -p "$out"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case "$case" in
  chrome-demo)
    env -u DISPLAY ORBELUNE_RUN_SHOTS="$out/shots" "$source_dir/cmake/run.sh" "$build" orbelune-chrome-demo \
      >"$out/log.txt" 2>&1
    status=$?
    cat "$out/log.txt"
    [ $status -eq 0 ] || fail "run.sh ended with status $status"
    grep -q '^quit$' "$out/log.txt" || fail "the demo did not see its Quit accelerator"
    for shot in chrome-start chrome-grid chrome-new-tab; do
      [ -s "$out/shots/$shot.png" ] || fail "no screenshot $shot"
    done
    grep -q '^grid on$' "$out/log.txt" || fail "the grid toggle did not reach the demo"
    ;;
  screenshots)
    for run in 1 2; do
      "$source_dir/docs/make-screenshots.sh" "$build" "$out/$run" || fail "make-screenshots.sh failed (run $run)"
    done
    for picture in pointer radius waves; do
      cmp "$out/1/$picture.png" "$out/2/$picture.png" || fail "$picture.png differs between two runs"
    done
    # The browser program's picture, when the browser tree is built.
    if [ -f "$out/1/web.png" ] || [ -f "$out/2/web.png" ]; then
      cmp "$out/1/web.png" "$out/2/web.png" || fail "web.png differs between two runs"
    fi
    ;;
  ignore-quit)
    # run.sh finds programs below a build tree: one of the test's own.
    mkdir -p "$out/tree/examples"
    ln -s "$program" "$out/tree/examples/orbelune-ignore-quit"
    start=$(date +%s)
    env -u DISPLAY ORBELUNE_RUN_SHOTS="$out/shots" "$source_dir/cmake/run.sh" "$out/tree" orbelune-ignore-quit \
      >"$out/log.txt" 2>&1
    status=$?
    took=$(($(date +%s) - start))
    cat "$out/log.txt"
    [ $status -ne 0 ] || fail "run.sh reported success for a program that did not quit"
    grep -q "did not quit after q; ending it" "$out/log.txt" || fail "no message about the program that did not quit"
    [ $took -lt 120 ] || fail "run.sh took $took s"
    pgrep -f "$out/tree/examples/orbelune-ignore-quit" >/dev/null && fail "the program still runs"
    ;;
  *) fail "no case $case" ;;
esac
echo "PASS $case"
