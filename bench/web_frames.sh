#!/bin/bash
# The browser program's frames, start-up and size (bench/web_frames.mjs), and on
# a slowed processor at 1440 x 810 and on a phone (bench/web_paced.mjs),
# when the web tree is built: bench/web_frames.sh BUILD
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$build/web/app/unitcircle-web.html" ]; then
  echo "web: unitcircle-web is not built in $build/web (emscripten missing?)" >&2
  exit 0
fi
mkdir -p "$build/bench"
node "$here/web_frames.mjs" "$build/web" "$build/bench/web-results.txt"
node "$here/web_paced.mjs" "$build/web" "$build/bench/web-results.txt"
