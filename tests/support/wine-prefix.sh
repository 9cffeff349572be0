#!/bin/bash
# Makes the Wine prefix PREFIX once (`wineboot -i`), safely from parallel
# callers: the first one builds it under a lock, the others wait for it.
#   wine-prefix.sh PREFIX          makes PREFIX (if it is not made yet)
#   wine-prefix.sh PREFIX COPY     the same, then fills the folder COPY with a
#                                  private copy of it
# Copies never come from PREFIX itself: programs run there, and their
# wineserver rewrites the registry files (through temporary files that come
# and go) at any moment, so a copy taken meanwhile misses or tears files.
# They come from PREFIX.pristine, a snapshot taken once while the prefix was
# made, after its wineserver had ended; nothing ever runs in it. Every prefix
# and copy names its snapshot in .orbelune-pristine, so a copy of a copy
# comes from the same snapshot.
set -u
prefix=$1
copy=${2:-}

ready() {
  [ -f "$prefix/.orbelune-ready" ] && [ -f "$prefix/.orbelune-pristine" ]
}

copy_out() {
  [ -n "$copy" ] || exit 0
  local source
  source=$(cat "$prefix/.orbelune-pristine")
  if ! mkdir -p "$copy" || ! cp -a "$source/." "$copy/"; then
    echo "wine-prefix: cannot copy $source to $copy" >&2
    exit 1
  fi
  exit 0
}

ready && copy_out
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
ready && copy_out
pristine=$prefix.pristine
rm -rf "$prefix" "$pristine" "$pristine.tmp"
export WINEPREFIX=$prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
# The set-up server's socket and lock (below TMPDIR in Debian's Wine) go
# once it has ended.
export TMPDIR=$prefix.tmp
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
if ! DISPLAY= wineboot -i >"$prefix.log" 2>&1; then
  echo "wine-prefix: wineboot failed for $prefix" >&2
  cat "$prefix.log" >&2
  exit 1
fi
# The registry reaches its files when the server ends: the snapshot waits
# for that. The prefix is marked ready last, so that no caller sees a ready
# prefix without its snapshot.
wineserver -w
rm -rf "$TMPDIR"
echo "$pristine" >"$prefix/.orbelune-pristine"
if ! mkdir "$pristine.tmp" || ! cp -a "$prefix/." "$pristine.tmp/"; then
  echo "wine-prefix: cannot snapshot $prefix" >&2
  exit 1
fi
touch "$pristine.tmp/.orbelune-ready"
mv "$pristine.tmp" "$pristine"
touch "$prefix/.orbelune-ready"
copy_out
