#!/bin/bash
# The storm of the Windows program under Wine: a Wine prefix of its own in
# the build tree (made once), then storm.sh with Wine as the wrapper. There
# is no sanitizer build of the Windows program; the checks are the exit
# status after the quit key and no crash reported by Wine.
#   storm-wine.sh NAME PROGRAM.exe DRIVER [WIN_FIND.exe]
# With WIN_FIND.exe the program is the chrome demo (profile windemo), which
# the storm ends with its Quit button, found by that program.
set -u
name=$1 program=$2 driver=$3 finder=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
# A prefix for each storm: one wineserver has one foreground window, and
# the storms may run at the same time.
prefix=wineprefix
[ "$name" = win ] || prefix=wineprefix-$name
export WINEPREFIX="${ORBELUNE_BINARY_DIR:-$PWD}/tests/storm/$prefix"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}
[ -f "$program" ] || { echo "storm: no program $program" >&2; exit 1; }
"$here/../support/wine-prefix.sh" "$WINEPREFIX" || exit 1
# The program takes in the input queued while it draws at its next message,
# about a frame late (a few tenths of a second on a loaded machine).
export STORM_QUIT_SECONDS=${STORM_QUIT_SECONDS:-30}
profile=win
if [ -n "$finder" ]; then
  profile=windemo
  export STORM_WIN_FIND=$finder
fi
STORM_WRAPPER=wine STORM_CLASS=$(basename "$program") "$here/storm.sh" "$name" "$program" "$profile" "$driver"
status=$?
# The prefix's server and its processes end while the display is still
# there (they report "X connection broken" otherwise).
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
exit $status
