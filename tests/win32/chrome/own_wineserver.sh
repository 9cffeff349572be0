#!/bin/bash
# Runs a command with a Wine server of its own: on a private copy of the
# run's Wine prefix (as wine-run.sh does with ORBELUNE_WINE_PRIVATE), so that
# the windows, focus and foreground of other tests' programs, which share
# the run's prefix and so its server and desktop, cannot reach this one's.
# A full copy (wine-prefix.sh): with hard links, a file written in place in
# the copy would change the shared prefix under the other tests. The copy goes afterwards; the
# exit status is the command's.
#   own_wineserver.sh COMMAND [ARGS...]
set -u
shared=${ORBELUNE_WINEPREFIX:?}
own=$(mktemp -d "$shared.private.XXXXXX")
"$(dirname "$0")/../../support/wine-prefix.sh" "$shared" "$own" || { rm -rf "$own"; exit 1; }
export ORBELUNE_WINEPREFIX=$own
"$@"
rc=$?
WINEPREFIX=$own wineserver -k 2>/dev/null
WINEPREFIX=$own wineserver -w 2>/dev/null
rm -rf "$own"
exit $rc
