#!/bin/bash
# A storm of random input on one program in its sanitizer build, on the
# test's own X server, then the quit key: the program must end with status
# 0, with no sanitizer report and no GTK or GDK critical (G_DEBUG makes
# criticals fatal). STORM_SECONDS overrides the length, STORM_SEED replays
# a run (the seed is printed first).
# STORM_TOOLKIT_CRITICALS names a file of criticals that GTK's own widgets
# raise from its main loop under random input, with no frame of this
# project below them (the chrome demo's dialogs and notebook): with it the
# criticals are not fatal, those listed are reported and tolerated, and any
# other one fails the storm.
#   storm.sh NAME PROGRAM PROFILE DRIVER [DRAG_SOURCE]
set -u
name=$1 program=$2 profile=$3 driver=$4 source=${5:-}
seconds=${STORM_SECONDS:-60}
out="${ORBELUNE_BINARY_DIR:-$PWD}/tests/storm/run-$name"
rm -rf "$out"
mkdir -p "$out/home/.local/share"
export HOME="$out/home"
# Only the file printer: no print server on a test machine.
echo 'gtk-print-backends = "file"' >"$out/gtkrc"
export GTK2_RC_FILES="$out/gtkrc"
if [ -n "${STORM_TOOLKIT_CRITICALS:-}" ]; then
  unset G_DEBUG
else
  export G_DEBUG=fatal-criticals
fi
here=$(cd "$(dirname "$0")" && pwd)
# Full stacks for leaks, so that the suppressions match the library frames.
export ASAN_OPTIONS="detect_leaks=${STORM_LEAKS:-1}:fast_unwind_on_malloc=0:halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=${STORM_LSAN_SUPP:-$here/lsan.supp}"
[ -x "$program" ] || { echo "storm: no program $program" >&2; exit 1; }

fail() {
  echo "FAIL (storm $name): $*" >&2
  echo "--- program's standard error (last lines):" >&2
  tail -n 60 "$out/stderr.txt" >&2
  import -window root "$out/failure.png" 2>/dev/null
  exit 1
}

# The visualisers run from the source folder, where their icon is; the
# demo from the run folder, where its printouts go. STORM_WRAPPER runs the
# program under a debugger or valgrind, for instance.
workdir="${ORBELUNE_SOURCE_DIR:-.}"
[ "$profile" = demo ] || [ "$profile" = windemo ] && workdir="$out"
(cd "$workdir" && exec ${STORM_WRAPPER:-} "$program") >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
# The window: by the program's process, or by its title when a wrapper
# runs it (STORM_TITLE, the demo's title by default).
title=${STORM_TITLE:-Orbelune chrome demo}
find_window() {
  if [ -n "${STORM_CLASS:-}" ]; then
    # The largest visible window of the class (Wine's windows have no title).
    for id in $(xdotool search --onlyvisible --classname "^${STORM_CLASS}\$" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
      echo "$((WIDTH * HEIGHT)) $id"
    done | sort -n | tail -n1 | cut -d' ' -f2
  elif [ "$profile" = demo ] || [ -n "${STORM_WRAPPER:-}" ]; then
    xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1
  else
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1
  fi
}
win=""
for _ in $(seq 1 600); do
  win=$(find_window)
  [ -n "$win" ] && break
  kill -0 $pid 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.1
done
[ -n "$win" ] || fail "no window"
# The program's own process (not the wrapper's): dialogs are found by it.
app_pid=$(xdotool getwindowpid "$win" 2>/dev/null || echo "$pid")
sleep 1
import -window root "$out/start.png" 2>/dev/null

# The Windows demo's Quit button, where the storm presses nothing and
# which ends it: win_find.exe (STORM_WIN_FIND) reads its rectangle.
quit_args=()
if [ "$profile" = windemo ]; then
  quit=""
  for _ in $(seq 1 100); do
    quit=$(wine "${STORM_WIN_FIND:?}" "$(basename "$program")" "$title" ToolbarWindow32 0 "#${STORM_QUIT_BUTTON:-14}" \
      2>/dev/null | tr -d '\r')
    [ -n "$quit" ] && break
    sleep 0.1
  done
  [ -n "$quit" ] || fail "the Quit button was not found"
  quit_args=(--quit-button "$quit")
fi
seed_args=()
[ -n "${STORM_SEED:-}" ] && seed_args=(--seed "$STORM_SEED")
source_args=()
[ -n "$source" ] && source_args=(--drag-source "$source")
"$driver" --window "$win" --pid "$app_pid" --profile "$profile" --seconds "$seconds" \
  --trace "$out/actions.txt" "${seed_args[@]}" "${source_args[@]}" "${quit_args[@]}" | tee "$out/driver.txt"
driver_status=${PIPESTATUS[0]}
if [ "$driver_status" -eq 2 ] && ! kill -0 $pid 2>/dev/null; then
  wait $pid
  fail "the program ended during the storm with status $?"
fi
[ "$driver_status" -eq 0 ] || fail "the storm stopped with status $driver_status"

# A program still busy with the storm's input may take a while; the quit key
# is pressed again every 15 s, for STORM_QUIT_SECONDS (120 unless set).
quit_seconds=${STORM_QUIT_SECONDS:-120}
quit_sent=$(date +%s%N)
for i in $(seq 1 $((quit_seconds * 10))); do
  kill -0 $pid 2>/dev/null || break
  [ $((i % 150)) -eq 0 ] && "$driver" --window "$win" --pid "$app_pid" --profile "$profile" "${quit_args[@]}" --quit-only 1 >/dev/null
  sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "the quit key did not end the program in $quit_seconds s"
quit_ms=$((($(date +%s%N) - quit_sent) / 1000000))
printf 'storm %s: the program ended %d.%d s after the quit key\n' "$name" $((quit_ms / 1000)) $((quit_ms % 1000 / 100))
wait $pid
status=$?
trap - EXIT
import -window root "$out/end.png" 2>/dev/null
echo "storm $name: exit status $status"
[ $status -eq 0 ] || fail "the program ended with status $status"
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|wine: Unhandled' "$out/stderr.txt"; then
  fail "a sanitizer report on standard error"
fi
grep -E -- '-CRITICAL \*\*' "$out/stderr.txt" >"$out/criticals.txt"
if [ -n "${STORM_TOOLKIT_CRITICALS:-}" ]; then
  tolerated=$(grep -c -F -f "$STORM_TOOLKIT_CRITICALS" "$out/criticals.txt")
  [ "$tolerated" -gt 0 ] && echo "storm $name: $tolerated toolkit criticals of the list, tolerated"
  grep -v -F -f "$STORM_TOOLKIT_CRITICALS" "$out/criticals.txt" >"$out/criticals-ours.txt"
  [ -s "$out/criticals-ours.txt" ] && fail "a critical on standard error: $(head -n1 "$out/criticals-ours.txt")"
elif [ -s "$out/criticals.txt" ]; then
  fail "a critical on standard error: $(head -n1 "$out/criticals.txt")"
fi
# Warnings are not failures, but they are shown, each once with its count:
# without the time GLib puts in each.
grep -E -- '-WARNING \*\*' "$out/stderr.txt" |
  sed -E 's/(-WARNING \*\*): [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}: /\1: /' | sort | uniq -c | sort -rn | head -n 20
exit 0
