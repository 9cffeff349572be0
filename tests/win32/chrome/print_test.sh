#!/bin/bash
# Prints from the probe to a PostScript file printer under Wine, then reads
# the pages back: each shows what onprint_page drew, a black box on white
# paper, at the place its points say (1 pixel = 1 point at 72 dpi).
#   print_test.sh PROBE.exe      (blitra.dll and file_printer.ppd beside it)
set -u
. "$(dirname "$0")/../lib.sh"
out="${ORBELUNE_BINARY_DIR:-$PWD}/tests/win32/chrome/print-run"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
wine "$1" print | tr -d '\r' | tee log.txt
grep -q '^DONE$' log.txt || { echo "FAIL: the probe reported failures" >&2; exit 1; }
[ -s printed.ps ] || { echo "FAIL: nothing printed" >&2; exit 1; }
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -sOutputFile=page%d.png printed.ps || exit 1
pixel() { convert "$1" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$2+$3" info:; }
for page in page1.png page2.png; do
  [ -f "$page" ] || { echo "FAIL: $page missing" >&2; exit 1; }
  # The box: 200 x 100 points at 36, 36 inside the printable area, which
  # starts 18 points in.
  inside=$(pixel "$page" 150 100)
  outside=$(pixel "$page" 400 400)
  [ "$inside" = "0,0,0" ] || { echo "FAIL: $page inside the box: $inside" >&2; exit 1; }
  [ "$outside" = "255,255,255" ] || { echo "FAIL: $page outside the box: $outside" >&2; exit 1; }
done
echo "two pages printed"
