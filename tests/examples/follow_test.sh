#!/bin/bash
# The minimal example (examples/follow_pointer.cpp) as a user meets it: the
# circle shows where the pointer is and moves with it, the old one is gone,
# and q ends the program with status 0. A .exe runs under Wine, in a
# private copy of the test run's Wine prefix.
#   follow_test.sh PROGRAM
set -u
program=$1
if [ -z "${ORBELUNE_FOLLOW_INSIDE:-}" ]; then
  export ORBELUNE_FOLLOW_INSIDE=1
  exec "$(dirname "$0")/../support/xvfb-run.sh" "$0" "$@"
fi
out="${ORBELUNE_BINARY_DIR:-$PWD}/tests/examples/follow-$(basename "$program")"
rm -rf "$out"
mkdir -p "$out"
win=""
fail() {
  echo "FAIL: $*" >&2
  [ -z "$win" ] || import -window "$win" "$out/failure.png" 2>/dev/null
  exit 1
}
wine=()
case "$program" in
  *.exe)
    . "$(dirname "$0")/../win32/lib.sh"
    wine=(wine)
    ;;
esac
"${wine[@]}" "$program" >"$out/log.txt" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; [ ${#wine[@]} -eq 0 ] || win32_test_cleanup' EXIT

for _ in $(seq 1 300); do
  if [ ${#wine[@]} -eq 0 ]; then
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
  else
    win=$(xdotool search --onlyvisible --classname "$(basename "$program")" 2>/dev/null | head -n1)
  fi
  [ -n "$win" ] && break
  kill -0 $pid 2>/dev/null || fail "the program ended before showing a window"
  sleep 0.1
done
[ -n "$win" ] || fail "no window"

# blue_near X Y: a pixel of the circle's colour (0.1, 0.3, 0.8) within three
# pixels of (X, Y) of the window.
blue_near() {
  import -window "$win" "$out/shot.png" 2>/dev/null || return 1
  convert "$out/shot.png" -crop "7x7+$(($1 - 3))+$(($2 - 3))" +repage -depth 8 txt:- 2>/dev/null |
    awk -F'[(),]+' 'NR > 1 && $5 > 150 && $3 < 100 && $4 < 130 { found = 1 } END { exit !found }'
}
# pointer_at X Y: moves the pointer there until the circle's right edge
# shows at (X + 40, Y).
pointer_at() {
  for _ in $(seq 1 50); do
    xdotool mousemove --window "$win" "$1" "$2"
    blue_near $(($1 + 40)) "$2" && return 0
    sleep 0.2
  done
  fail "no circle around the pointer at $1 $2"
}

pointer_at 150 120
pointer_at 260 200
blue_near 190 120 && fail "the circle of the earlier pointer position is still drawn"

# q quits; under Wine the focus may take a moment to arrive.
for _ in $(seq 1 20); do
  xdotool windowfocus "$win" 2>/dev/null
  xdotool key q
  for _ in $(seq 1 10); do
    kill -0 $pid 2>/dev/null || break 2
    sleep 0.1
  done
done
kill -0 $pid 2>/dev/null && fail "still running after q"
wait $pid
status=$?
[ $status -eq 0 ] || fail "status $status after q"
echo "PASS $(basename "$program")"
