#!/bin/bash
# The Win32 layer's drawing slots with the real blitra.dll, read back as
# pixels from the X server's copy of the window: colours, brightness and
# opacity of filled rectangles, the pen after a swap, one pixel, a circle,
# a dashed line, and text of Greek letters drawn and measured.
#   draw.sh PROBE.exe
set -u
probe=$1
. "$(dirname "$0")/lib.sh"
out=${ORBELUNE_BINARY_DIR:-$PWD}/draw-probe.log
shot=${ORBELUNE_BINARY_DIR:-$PWD}/draw-probe.png
fail() {
  echo "FAIL: $*"
  win32_probe_report "$out"
  exit 1
}
win32_start_probe "$probe" "$out" drawn
win=$probe_win
sleep 1
import -window "$win" "$shot"
# px X Y: "r g b" of one pixel of the picture.
px() { convert "$shot" -crop "1x1+$1+$2" +repage -depth 8 txt:- | sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'; }
# near X Y R G B: the pixel is within 3 of each channel.
near() {
  local got
  got=$(px "$1" "$2")
  awk -v g="$got" -v r="$3" -v gg="$4" -v b="$5" 'BEGIN { split(g, c, " ");
    exit !((c[1] - r) ^ 2 <= 9 && (c[2] - gg) ^ 2 <= 9 && (c[3] - b) ^ 2 <= 9) }' ||
    fail "pixel $1,$2 is ($got), want ($3 $4 $5)"
}
dark() {  # dark X Y W H: some pixel of the box is dark
  convert "$shot" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 + $4 + $5 < 200 { n++ } END { exit !(n > 0) }' || fail "nothing dark in ${3}x$4 at $1,$2"
}
near 30 30 0 0 255       # blue box
near 80 30 0 127 0       # green at half brightness
near 130 30 255 127 127  # red at half opacity over white
near 5 5 255 255 255     # the cleared background
# The black line, drawn after a swap with the pen pushed before it, within
# a pixel of its row.
dark 100 69 1 3
near 100 75 255 255 255
near 300 300 255 0 0     # one red pixel
near 302 302 255 255 255
red_near() {  # the circle's outline in red somewhere in a 5x5 box
  convert "$shot" -crop "5x5+$1+$2" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 > 150 && $4 < 120 && $5 < 120 { n++ } END { exit !(n > 0) }' || fail "no red outline near $1,$2"
}
red_near 428 98
red_near 398 68
red_near 368 98
dashes() {  # dashes Y: red and white alternate along the row
  convert "$shot" -crop "290x1+10+$1" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 { red = $3 > 150 && $4 < 120; if (red != last) runs++; last = red } END { exit !(runs >= 10) }'
}
dashes 199 || dashes 200 || fail "the dashed line has no dashes"
# Text: drawn where it was put, as wide as it measures.
read -r _ _ tw th _ fw fh < <(tr -d '\r' <"$out" | grep '^drawn')
[ "$tw" -gt 20 ] && [ "$th" -gt 8 ] && [ "$fw" -gt 0 ] && [ "$fh" -gt 8 ] || fail "text measured $tw x $th, cell $fw x $fh"
dark 10 100 "$tw" "$th"
dark 10 100 $((tw / 4)) "$th"  # theta, the first character
convert "$shot" -crop "40x$th+$((10 + tw + 4))+100" +repage -depth 8 txt:- |
  awk -F'[(),]' 'NR > 1 && $3 + $4 + $5 < 200 { n++ } END { exit !(n == 0) }' || fail "text beyond its measured width"
# The caret, a block at 500,300 set once before the window had the focus,
# is on the screen at its place while passes come every 100 ms: each hides
# it at its start and must show it again at its end.
xdotool windowfocus "$win" 2>/dev/null
on=0 off=0
for _ in $(seq 1 16); do
  import -window "$win" "$shot"
  if convert "$shot" -crop "4x6+501+302" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 + $4 + $5 < 200 { n++ } END { exit !(n > 12) }'; then
    on=$((on + 1))
  else
    off=$((off + 1))
  fi
  sleep 0.15
done
[ $on -gt 0 ] || fail "the caret was on in none of 16 screenshots"
win32_quit_probe
echo "draw ok"
