#!/bin/bash
# The toolbar's overflow arrow pressed while another client holds the
# keyboard: GTK cannot grab for the menu and drops the popup, and the
# program must go on handling input afterwards (it used to ignore every
# event from then on, with a critical for each, not even quitting). Then
# the arrow opens its menu again once the keyboard is free.
#   overflow_grab.sh DEMO GRAB_HOLDER
set -u
demo=$1 holder=$2
out="${ORBELUNE_BINARY_DIR:-$PWD}/tests/gtk/chrome/overflow-grab-run"
rm -rf "$out"
mkdir -p "$out/home"
export HOME="$out/home"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
# Any critical ends the program.
export G_DEBUG=fatal-criticals
cd "$out"
log="$out/log.txt"

fail() {
  echo "FAIL: $*" >&2
  echo "--- program output:" >&2
  cat "$log" >&2
  tail -n 20 "$out/stderr.txt" >&2
  import -window root "$out/failure.png" 2>/dev/null
  exit 1
}

"$demo" >"$log" 2>"$out/stderr.txt" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT

wait_log() {
  for _ in $(seq 1 200); do
    grep -qE "$1" "$log" && return 0
    kill -0 $pid 2>/dev/null || fail "the program ended while waiting for: $1"
    sleep 0.05
  done
  fail "no line matching: $1"
}

wait_log '^ready$'
main=$(xdotool search --sync --onlyvisible --name '^Orbelune chrome demo$' | head -n1)
[ -n "$main" ] || fail "no main window"
# Narrow enough that most buttons go to the overflow menu.
xdotool windowsize --sync "$main" 220 300
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"
arrow_x=$((X + WIDTH - 12)) arrow_y=$((Y + 15))

"$holder" keyboard 1.5 >"$out/holder.txt" &
holder_pid=$!
for _ in $(seq 1 100); do
  grep -q grabbed "$out/holder.txt" && break
  sleep 0.02
done
grep -q grabbed "$out/holder.txt" || fail "the second client could not grab the keyboard"
xdotool mousemove "$arrow_x" "$arrow_y" click 1
sleep 0.3
kill -0 $pid 2>/dev/null || fail "the program ended after the arrow was pressed"
wait $holder_pid

# The program still takes input: pointer moves, then an accelerator.
xdotool mousemove $((X + 60)) $((Y + 120)) mousemove $((X + 70)) $((Y + 130))
xdotool windowfocus "$main"
sleep 0.2
xdotool key --clearmodifiers ctrl+g
wait_log '^grid on$'

# The arrow opens its menu now, and Escape closes it.
xdotool mousemove "$arrow_x" "$arrow_y" click 1
sleep 0.5
import -window root "$out/menu.png" 2>/dev/null
menu=$(xdotool search --onlyvisible --classname '^orbelune-chrome-demo$' 2>/dev/null | while read -r id; do
  [ "$id" != "$main" ] && echo "$id"
done | head -n1)
[ -n "$menu" ] || fail "the arrow did not open the overflow menu"
xdotool key Escape
sleep 0.3
xdotool windowfocus "$main"
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 1 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
kill -0 $pid 2>/dev/null && fail "the quit key did not end the program"
wait $pid
status=$?
trap - EXIT
[ $status -eq 0 ] || fail "the program ended with status $status"
grep -q -- '-CRITICAL \*\*' "$out/stderr.txt" && fail "a critical on standard error"
echo "overflow arrow under a foreign keyboard grab: the program goes on"
exit 0
