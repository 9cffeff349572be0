#!/bin/bash
# The storm of the Windows program under Wine: a Wine prefix of its own in
# the build tree (made once), then storm.sh with Wine as the wrapper. There
# is no sanitizer build of the Windows program; the checks are the exit
# status after the quit key and no crash reported by Wine.
#   storm-wine.sh NAME PROGRAM.exe DRIVER
set -u
name=$1 program=$2 driver=$3
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="${ORBELUNE_BINARY_DIR:-$PWD}/tests/storm/wineprefix"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}
[ -f "$program" ] || { echo "storm: no program $program" >&2; exit 1; }
"$here/../support/wine-prefix.sh" "$WINEPREFIX" || exit 1
# The program takes in the input queued while it draws at its next message,
# about a frame late (a few tenths of a second on a loaded machine).
export STORM_QUIT_SECONDS=${STORM_QUIT_SECONDS:-30}
STORM_WRAPPER=wine STORM_CLASS=$(basename "$program") exec "$here/storm.sh" "$name" "$program" win "$driver"
