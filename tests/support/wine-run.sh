#!/bin/bash
# Runs a Windows program under Wine on a private Xvfb server:
#   wine-run.sh PROGRAM.exe [ARGS...]
# The Wine prefix is ORBELUNE_WINEPREFIX (default: wineprefix/ in the current
# folder, which ctest sets to the build tree); it is made once with
# `wineboot -i` under a lock, so parallel tests share one prefix and nothing is
# written to the user's home. The exit status is the program's.
set -u
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${ORBELUNE_WINEPREFIX:-$PWD/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}
"$here/wine-prefix.sh" "$WINEPREFIX" || exit 1
if [ -n "${ORBELUNE_WINE_DISPLAY_READY:-}" ]; then
  exec wine "$@"
fi
export ORBELUNE_WINE_DISPLAY_READY=1
exec "$here/xvfb-run.sh" wine "$@"
