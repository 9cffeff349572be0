#!/bin/bash
# Remakes the README's pictures: runs the headless demonstration of
# cmake/run.sh on a 1280 x 720 screen (a 960 x 540 window) and keeps three
# of its screenshots here, reduced to a 256-colour palette so that all of
# them stay small:  make-screenshots.sh BUILD
# (and the picture of the browser program, docs/web.png, below)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$1
case "$build" in /*) ;; *) build="$root/$build" ;; esac

env -u DISPLAY ORBELUNE_RUN_DEMO=1 XVFB_SCREEN=1280x720x24 "$root/cmake/run.sh" "$build" unitcircle-gtk
for pair in "angle-30 pointer" "drag-radius radius" "rotation-all-ratios waves"; do
  set -- $pair
  convert "$build/run-shots/$1.png" -strip -colors 256 -define png:exclude-chunks=date,time \
    "PNG8:$here/$2.png"
  echo "wrote $here/$2.png ($(stat -c %s "$here/$2.png") bytes)"
done

# The browser program's picture, from its headless demonstration in Chromium
# when that is there (tests/web/demo.mjs), at the same size.
shot="$build/run-shots/rotation-all-ratios.png"
if [ -f "$root/tests/web/demo.mjs" ] && [ -f "$build/web/app/unitcircle-web.html" ]; then
  rm -f "$shot"
  env -u DISPLAY ORBELUNE_RUN_DEMO=1 "$root/cmake/run.sh" "$build" unitcircle-web
  if [ -f "$shot" ]; then
    convert "$shot" -strip -resize 960x540 -colors 256 -define png:exclude-chunks=date,time "PNG8:$here/web.png"
    echo "wrote $here/web.png ($(stat -c %s "$here/web.png") bytes)"
  fi
fi
