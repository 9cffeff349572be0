#!/bin/bash
# Draws the window icon, a small unit circle with P at 40 degrees, its
# radius and the cosine and sine legs, at the usual icon sizes, and packs
# them into Orbelune.ico beside this script (16 to 128 pixels, all stored
# as bitmaps, which every icon reader takes). The same sizes are written as
# icon-SIZE.png for the desktop's icon theme, and 192 and 512 for the
# browser program's web app manifest. Needs ImageMagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Everything is drawn in the coordinates of a 256-pixel canvas: at 256 for
# the small sizes, which are scaled down from it, and at 512 (twice the
# scale) for the web app's 192 and 512.
c=128 r=92
px=$(awk -v c=$c -v r=$r 'BEGIN { printf "%.1f", c + r * cos(40 * atan2(0, -1) / 180) }')
py=$(awk -v c=$c -v r=$r 'BEGIN { printf "%.1f", c - r * sin(40 * atan2(0, -1) / 180) }')

draw() { # SIZE OUT
  local k=$(($1 / 256))
  convert -size "$1x$1" xc:none -affine "$k,0,0,$k,0,0" \
    -fill '#ffffff' -stroke '#9aa3c7' -strokewidth 6 -draw "roundrectangle 6,6 249,249 40,40" \
    -stroke '#dfdfff' -strokewidth 3 -draw "line 128,20 128,236" -draw "line 20,128 236,128" \
    -fill none -stroke '#8a8a8a' -strokewidth 10 -draw "circle $c,$c $((c + r)),$c" \
    -stroke '#008000' -strokewidth 12 -draw "line $px,$py $px,$c" \
    -stroke '#800000' -strokewidth 12 -draw "line $c,$c $px,$c" \
    -stroke '#5050c0' -strokewidth 10 -draw "line $c,$c $px,$py" \
    -fill '#c00000' -stroke none -draw "circle $px,$py $(awk -v x=$px 'BEGIN { print x + 17 }'),$py" \
    "$2"
}
draw 256 "$tmp/icon-256.png"
draw 512 "$tmp/icon-512.png"

for s in 16 24 32 48 64 128; do
  convert "$tmp/icon-256.png" -resize ${s}x${s} "$tmp/icon-$s.png"
  # No time stamps: the same drawing gives the same files.
  convert "$tmp/icon-$s.png" -strip -depth 8 -define png:exclude-chunks=date,time "$here/icon-$s.png"
done
convert "$tmp/icon-512.png" -resize 192x192 "$tmp/icon-192.png"
# The web app's icons come with the page's first load: 64 colours with
# their own transparency, a quarter of the bytes, drawn alike.
for s in 192 512; do
  convert "$tmp/icon-$s.png" -strip -dither None -colors 64 -type PaletteAlpha \
    -define png:compression-level=9 -define png:exclude-chunks=date,time "$here/icon-$s.png"
done
convert "$tmp"/icon-16.png "$tmp"/icon-24.png "$tmp"/icon-32.png "$tmp"/icon-48.png \
  "$tmp"/icon-64.png "$tmp"/icon-128.png -depth 8 "$here/Orbelune.ico"
echo "wrote $here/Orbelune.ico and $here/icon-{16,24,32,48,64,128,192,512}.png"
