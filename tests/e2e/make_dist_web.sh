#!/bin/bash
# make dist-web in a tree of its own builds the browser program and its zip
# and nothing else: the Linux tree compiles nothing, the browser tree none
# of its tests, no other tree is made.
#   make_dist_web.sh SOURCE OUT
set -u
source_dir=$1 out=$2
tree="$out/tree"
rm -rf "$out"
mkdir -p "$out"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Not the job server of a make that runs this test.
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source_dir" dist-web BUILD="$tree" JOBS=4 \
  >"$out/log.txt" 2>&1
status=$?
tail -n 5 "$out/log.txt"
[ $status -eq 0 ] || { cat "$out/log.txt"; fail "make dist-web ended with status $status"; }
zips=("$tree"/web/dist/orbelune-*-web.zip)
[ -f "${zips[0]}" ] || fail "no zip in $tree/web/dist"

built=$(find "$tree" -path "$tree/web" -prune -o -name '*.o' -print | head -n 5)
[ -z "$built" ] || fail "the Linux tree was built: $built"
# Their folders are made with the Linux tree's configuration, empty.
for other in win fuzz asan; do
  [ -z "$(ls -A "$tree/$other" 2>/dev/null)" ] || fail "the $other tree was configured or built"
done
tests=$(find "$tree/web/tests" "$tree/web/googletest" \( -name '*.o' -o -name '*.wasm' \) 2>/dev/null | head -n 5)
[ -z "$tests" ] || fail "tests of the browser tree were built: $tests"
rm -rf "$out"
echo "ok: make dist-web built $(basename "${zips[0]}") alone"
