#!/bin/bash
# The private prefix's desktop stays open from the set-up to the cleanup
# (tests/win32/lib.sh): two programs shown one after the other, further
# apart than the second after which Wine closes a desktop left without
# programs, both show their box, and one explorer.exe manages the desktop
# for both. A desktop that closes between programs is a start-up race for
# the next one (its windows may never show).
#   desktop_kept.sh EXE READER
set -u
exe=$1
reader=$2
. "$(dirname "$0")/lib.sh"
# explorer: the process ids of the prefix's explorer.exe.
explorer() {
  local p
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WIN32_TEST_PREFIX" &&
      tr '\0' ' ' <"$p/cmdline" 2>/dev/null | grep -qi 'explorer\.exe' && echo "${p#/proc/}"
  done | sort | paste -sd' '
}
managers=()
for round in 1 2; do
  win32_read_box "$reader" Info "$WIN32_TEST_PREFIX" "$exe" --version
  if ! grep -qx "text: $(basename "$exe" .exe) .*" <<<"$box_out" || [ "$box_status" != 0 ]; then
    echo "FAIL: program $round showed no Info box, or ended with status $box_status:"
    win32_print_box
    exit 1
  fi
  managers+=("$(explorer)")
  sleep 1.5
done
if [ -z "${managers[0]}" ] || [ "${managers[0]}" != "${managers[1]}" ]; then
  echo "FAIL: the desktop was managed by explorer.exe ${managers[0]:-(none)} for the first program" \
    "and by ${managers[1]:-(none)} for the second: it closed between them"
  win32_state
  exit 1
fi
echo "one desktop, managed by explorer.exe ${managers[0]}, for both programs"
