#!/bin/bash
# Makes the Wine prefix PREFIX once (`wineboot -i`), safely from parallel
# callers: the first one builds it under a lock, the others wait for it.
#   wine-prefix.sh PREFIX
set -u
prefix=$1
[ -f "$prefix/.orbelune-ready" ] && exit 0
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.orbelune-ready" ] && exit 0
rm -rf "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
if ! DISPLAY= wineboot -i >"$prefix.log" 2>&1; then
  echo "wine-prefix: wineboot failed for $prefix" >&2
  cat "$prefix.log" >&2
  exit 1
fi
wineserver -w
touch "$prefix/.orbelune-ready"
