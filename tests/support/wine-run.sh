#!/bin/bash
# Runs a Windows program under Wine on a private Xvfb server:
#   wine-run.sh PROGRAM.exe [ARGS...]
# The run's Wine prefix is ORBELUNE_WINEPREFIX (default: wineprefix/ in the
# current folder, which ctest sets to the build tree), made once with
# `wineboot -i` under a lock, so that nothing is written to the user's home.
# The program runs in a private copy of it with a wineserver of its own
# (tests/win32/lib.sh): the keyboard focus, the foreground window and the
# desktop belong to one wineserver, so programs of parallel tests sharing
# one would take them from each other, even on different displays. The exit
# status is the program's.
set -u
export ORBELUNE_WINEPREFIX=${ORBELUNE_WINEPREFIX:-$PWD/wineprefix}
. "$(dirname "$0")/../win32/lib.sh"
wine "$@"
