#!/bin/bash
# Remakes the README's pictures: runs the headless demonstration of
# cmake/run.sh on a 1280 x 720 screen (a 960 x 540 window) and keeps three
# of its screenshots, reduced to a 256-colour palette so that all of them
# stay small, the browser program's rotation picture (web.png) and its phone
# layout with the controls (phone.png):
#   make-screenshots.sh BUILD [DIR]   (DIR: docs/ by default)
#
# Every run writes the same bytes: the programs are unitcircle-gtk and
# unitcircle-web on a steady clock (steady_clock.cpp: time follows the
# frames, the rotation stops after a fixed number of them), the caret does
# not blink in the GTK pointer pictures (the toolkit's blink time is set to
# an hour), and the files carry no time stamp.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$1
out=${2:-$here}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/orbelune-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo 'gtk-cursor-blink-time = 3600000' >"$work/gtkrc"

env -u DISPLAY ORBELUNE_RUN_DEMO=1 XVFB_SCREEN=1280x720x24 GTK2_RC_FILES="$work/gtkrc" \
  ORBELUNE_RUN_SHOTS="$work/shots" "$root/cmake/run.sh" "$build" unitcircle-gtk-steady
for pair in "angle-30 pointer" "drag-radius radius" "rotation-all-ratios waves"; do
  set -- $pair
  convert "$work/shots/$1.png" -strip -colors 256 -define png:exclude-chunks=date,time \
    "PNG8:$out/$2.png"
  echo "wrote $out/$2.png ($(stat -c %s "$out/$2.png") bytes)"
done

# The browser program's picture, from its headless demonstration in Chromium
# (tests/web/demo.mjs) on the same steady clock, at the same size.
if [ -f "$root/tests/web/demo.mjs" ] && [ -f "$build/web/docs/unitcircle-web-steady.html" ]; then
  timeout 300 node "$root/tests/web/demo.mjs" "$build/web" "$work/web-shots" unitcircle-web-steady.html
  convert "$work/web-shots/rotation-all-ratios.png" -strip -resize 960x540 -colors 256 \
    -define png:exclude-chunks=date,time "PNG8:$out/web.png"
  echo "wrote $out/web.png ($(stat -c %s "$out/web.png") bytes)"
fi

# The browser program on a phone held upright, reached by touch alone
# (docs/phone-shot.mjs), with its controls below the picture.
if [ -f "$build/web/docs/unitcircle-web-steady.html" ]; then
  timeout 300 node "$here/phone-shot.mjs" "$build/web" "$work/phone.png"
  convert "$work/phone.png" -strip -resize 585x -colors 256 -define png:exclude-chunks=date,time "PNG8:$out/phone.png"
  echo "wrote $out/phone.png ($(stat -c %s "$out/phone.png") bytes)"
fi
