#!/bin/bash
# The GTK and the Windows program show the same picture of the same state:
# both drawing areas made the same size, the pointer at the same place, all
# six ratios on. Across each construction line, in a strip computed from
# the geometry away from the labels, the line's pixels must sit at the same
# place in both pictures (within 1.5 pixels: anti-aliasing differs, and so
# do the two text renderers, which the strips avoid).
#   compare_win_gtk.sh unitcircle-gtk unitcircle-win.exe
set -eu
gtk=$1
win=$2
if [ -z "${ORBELUNE_WINE_DISPLAY_READY:-}" ]; then
  export ORBELUNE_WINE_DISPLAY_READY=1
  exec "$(dirname "$0")/../support/xvfb-run.sh" "$0" "$@"
fi
E2E_CASE=compare
. "$(dirname "$0")/lib.sh"
out=$E2E_SHOTS/compare
mkdir -p "$out"

# One after the other: the windows overlap on the screen.
start "$win"
WW=$W WH=$H
keys asterisk
pointer 20 150
# The caret blinks during the first ten seconds: both pictures without it.
sleep 11
import -window "$E2E_WIN" "$out/win.png"
quit_with q

# The GTK window takes the size of the Windows program's drawing area.
start "$gtk"
xdotool windowsize --sync "$E2E_WIN" "$WW" "$WH" 2>/dev/null || xdotool windowsize "$E2E_WIN" "$WW" "$WH"
for _ in $(seq 1 50); do
  eval "$(xdotool getwindowgeometry --shell "$E2E_WIN")"
  [ "$WIDTH $HEIGHT" = "$WW $WH" ] && break
  sleep 0.1
done
[ "$WIDTH $HEIGHT" = "$WW $WH" ] || fail "the GTK window is ${WIDTH}x$HEIGHT, not ${WW}x$WH"
W=$WW H=$WH CX=$((W / 2)) CY=$((H / 2))
keys asterisk
pointer 20 150
sleep 11
import -window "$E2E_WIN" "$out/gtk.png"
quit_with q


# centroid IMAGE KIND X Y W H: mean position and count of the box's pixels
# of colour class KIND (as count_kind classifies them).
centroid() {
  convert "$1" -crop "$5x$6+$3+$4" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3 \4 \5/p' |
    awk -v k="$2" -v x0="$3" -v y0="$4" '
      { r = $3; g = $4; b = $5; hit = 0 }
      k == "red"   && r - g > 40 && r - b > 40 { hit = 1 }
      k == "green" && g - r > 40 && g - b > 40 { hit = 1 }
      k == "blue"  && b - r > 60 && b - g > 60 { hit = 1 }
      k == "olive" && r - b > 40 && g - b > 40 && (r - g < 30 && g - r < 30) { hit = 1 }
      hit { n++; sx += $1 + x0; sy += $2 + y0 }
      END { if (n) printf "%.2f %.2f %d\n", sx / n, sy / n, n; else print "0 0 0" }'
}

L=$(awk -v cx=$CX -v cy=$CY 'BEGIN { m = cx < cy ? cx : cy; printf "%d", m * 0.7 }')
at() { awk -v cx=$CX -v cy=$CY -v L=$L "BEGIN { a = 20 * atan2(0, -1) / 180; c = cos(a); s = sin(a); printf \"%d\", $1 }"; }
# name kind x y w h (a strip across the line)
strips=(
  "cosine-leg red $(at 'cx + L * c / 3') $((CY - 15)) 3 30"
  "sine-leg green $((CX - 15)) $(at 'cy - L * s * 0.4') 30 3"
  "tangent blue $((CX + L - 15)) $(at 'cy - L * s / c * 0.3') 30 3"
  "secant-line olive $(at '(cx + L * c + cx + L / c) / 2 - 15') $(at 'cy - L * s / 2') 30 3"
)
status=0
for strip in "${strips[@]}"; do
  read -r name kind x y w h <<<"$strip"
  read -r gx gy gn < <(centroid "$out/gtk.png" "$kind" "$x" "$y" "$w" "$h")
  read -r wx wy wn < <(centroid "$out/win.png" "$kind" "$x" "$y" "$w" "$h")
  echo "$name ($kind, strip ${w}x$h at $x,$y): GTK at $gx,$gy ($gn px), Windows at $wx,$wy ($wn px)"
  if [ "$gn" -eq 0 ] || [ "$wn" -eq 0 ] ||
    awk -v a="$gx" -v b="$wx" -v c="$gy" -v d="$wy" 'BEGIN { dx = a - b; dy = c - d; exit !(dx * dx + dy * dy > 2.25) }'; then
    echo "FAIL: the $name is not in the same place (pictures in $out)"
    status=1
  fi
done
[ $status -eq 0 ] && echo "ok: same lines in the same places"
exit $status
