#!/bin/bash
# --help and --version of a Linux program, as a user or a packager calls
# them: info_options.sh PROGRAM VERSION. Without a display (so no window can
# open), each spelling answers on standard output with status 0 and nothing
# on standard error; a standard output that cannot be written gives status 1;
# other arguments still reach the program (it then needs its display).
set -u
program=$1
version=$2
name=$(basename "$program")
E2E_CASE="info-$name"
fail() {
  echo "FAIL ($E2E_CASE): $*" >&2
  exit 1
}
scratch="${ORBELUNE_BINARY_DIR:-$PWD}/info-options/$name"
rm -rf "$scratch"
mkdir -p "$scratch"

# run ARGS...: the program without a display, at most 20 s; sets status.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" "$@" >"$scratch/out" 2>"$scratch/err"
  status=$?
}

for option in --version -V "--display=:77 -V" "-V --help"; do
  run $option
  [ "$status" -eq 0 ] || fail "$option: status $status"
  [ "$(cat "$scratch/out")" = "$name $version" ] || fail "$option printed '$(cat "$scratch/out")'"
  [ ! -s "$scratch/err" ] || fail "$option wrote to standard error: $(cat "$scratch/err")"
done

for option in --help -h "--help -V"; do
  run $option
  [ "$status" -eq 0 ] || fail "$option: status $status"
  [ ! -s "$scratch/err" ] || fail "$option wrote to standard error: $(cat "$scratch/err")"
  [ "$(head -n1 "$scratch/out")" = "Usage: $name [OPTION]" ] || fail "$option: first line '$(head -n1 "$scratch/out")'"
  for want in "  -h, --help " "  -V, --version " "More in "; do
    grep -q -F -- "$want" "$scratch/out" || fail "$option: no '$want' in the help"
  done
  if awk 'length > 80 { bad = 1 } END { exit !bad }' "$scratch/out"; then fail "$option: help lines over 80 columns"; fi
done
# The visualisers list their keys.
case "$name" in unitcircle-*)
  for want in "In the window:" "q or x" "rotation on or off"; do
    grep -q -F -- "$want" "$scratch/out" || fail "the help lacks '$want'"
  done
  ;;
esac

# An output that cannot take the text is an error, not a success.
env -u DISPLAY timeout 20 "$program" --version >/dev/full 2>/dev/null
status=$?
[ "$status" -eq 1 ] || fail "--version into a full device: status $status"

# Anything else is the program's as before: without a display it fails
# to start, whatever the argument, and says so.
for option in "" "-v" "-- --help" "help"; do
  run $option
  # Not a success, not the time limit, not a signal.
  case $status in 0 | 124 | 129 | 13[0-9] | 1[4-9][0-9] | 2[0-4][0-9] | 25[0-4]) fail "'$option' without a display: status $status" ;; esac
  [ ! -s "$scratch/out" ] || fail "'$option' printed '$(cat "$scratch/out")'"
done
echo "ok: $name --help and --version"
