#!/bin/bash
# The storm driver's quit key reaches the Windows program under Wine after
# the storm has unmapped and mapped its window: Wine deactivates the program
# when the X focus leaves for another client's choice, and then drops every
# key until the window is activated again, which the driver does as a
# window manager would (WM_TAKE_FOCUS). Runs inside its own Xvfb, with a Wine
# prefix of its own (one wineserver has one foreground window).
#   refocus-wine.sh PROGRAM.exe DRIVER
set -u
program=$1 driver=$2
here=$(cd "$(dirname "$0")" && pwd)
out="${ORBELUNE_BINARY_DIR:-$PWD}/tests/storm/run-refocus"
rm -rf "$out"
mkdir -p "$out"
export WINEPREFIX="${ORBELUNE_BINARY_DIR:-$PWD}/tests/storm/wineprefix-refocus"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}
[ -f "$program" ] || { echo "refocus: no program $program" >&2; exit 1; }
"$here/../support/wine-prefix.sh" "$WINEPREFIX" || exit 1

(cd "${ORBELUNE_SOURCE_DIR:-.}" && exec wine "$program") >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!
# The prefix's server ends, and is waited for, before the display goes.
trap 'kill $pid 2>/dev/null; wineserver -k 2>/dev/null; wineserver -w 2>/dev/null' EXIT
fail() {
  echo "FAIL (refocus): $*" >&2
  import -window root "$out/failure.png" 2>/dev/null
  exit 1
}
class=$(basename "$program")
win=""
for _ in $(seq 1 600); do
  win=$(xdotool search --onlyvisible --classname "^$class\$" 2>/dev/null | tail -n1)
  [ -n "$win" ] && break
  kill -0 $pid 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.1
done
[ -n "$win" ] || fail "no window"
app_pid=$(xdotool getwindowpid "$win" 2>/dev/null || echo "$pid")
sleep 1
# The X focus given from outside, the window unmapped and mapped again.
xdotool windowfocus "$win" 2>/dev/null
sleep 0.3
xdotool windowunmap --sync "$win"
xdotool windowmap --sync "$win"
sleep 0.5
"$driver" --window "$win" --pid "$app_pid" --profile win --quit-only 1 >/dev/null
for _ in $(seq 1 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "the quit key did not end the program in 10 s"
wait $pid
status=$?
trap - EXIT
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
[ $status -eq 0 ] || fail "the program ended with status $status"
echo "refocus: the quit key ended the program (status 0)"
