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
# ORBELUNE_WINE_PRIVATE=1 runs the program in a copy of the prefix with its
# own wineserver: the keyboard focus and the foreground window belong to
# one wineserver's desktop, so programs of parallel tests that share a
# prefix take them from each other even on different displays.
if [ -n "${ORBELUNE_WINE_PRIVATE:-}" ]; then
  private=$(mktemp -d "$WINEPREFIX.private.XXXXXX")
  "$here/wine-prefix.sh" "$WINEPREFIX" "$private" || { rm -rf "$private"; exit 1; }
  unset ORBELUNE_WINE_PRIVATE
  ORBELUNE_WINEPREFIX=$private "$0" "$@"
  rc=$?
  WINEPREFIX=$private wineserver -k 2>/dev/null
  rm -rf "$private"
  exit $rc
fi
if [ -n "${ORBELUNE_WINE_DISPLAY_READY:-}" ]; then
  exec wine "$@"
fi
export ORBELUNE_WINE_DISPLAY_READY=1
exec "$here/xvfb-run.sh" wine "$@"
