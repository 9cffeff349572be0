#!/bin/bash
# Runs a command with a Wine server of its own: on a private copy of the
# run's Wine prefix (hard links, made in a moment), so that the windows,
# focus and foreground of other tests' programs, which share the run's
# prefix and so its server and desktop, cannot reach this one's. The copy
# goes afterwards; the exit status is the command's.
#   own_wineserver.sh COMMAND [ARGS...]
set -u
shared=${ORBELUNE_WINEPREFIX:?}
"$(dirname "$0")/../../support/wine-prefix.sh" "$shared" || exit 1
own=$(mktemp -d "${TMPDIR:-/tmp}/orbelune-wine.XXXXXX")
rmdir "$own"
cp -al "$shared" "$own" || exit 1
# Registry files are written whole and renamed, so the copy's changes stay
# in the copy.
export ORBELUNE_WINEPREFIX=$own
"$@"
rc=$?
WINEPREFIX=$own wineserver -k 2>/dev/null
WINEPREFIX=$own wineserver -w 2>/dev/null
rm -rf "$own"
exit $rc
