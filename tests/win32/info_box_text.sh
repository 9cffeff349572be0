#!/bin/bash
# The Windows program's --help box reads well in the box's proportional
# font and sends the reader to what ships beside the program:
# info_box_text.sh EXE READER. No line aligned with runs of spaces, the keys
# as "KEY: WHAT" lines, README.txt named and no manual page.
set -u
exe=$1
reader=$2
if [ -z "${ORBELUNE_WINE_DISPLAY_READY:-}" ]; then
  export ORBELUNE_WINE_DISPLAY_READY=1
  exec "$(dirname "$0")/../support/xvfb-run.sh" "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
trap win32_test_cleanup EXIT
name=$(basename "$exe" .exe)
scratch=${ORBELUNE_BINARY_DIR:-$PWD}/info-box-text-$name
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$exe" "$scratch/"
win32_read_box "$reader" Info "$scratch" "$scratch/$name.exe" --help
fail() {
  echo "FAIL: $*"
  win32_print_box
  exit 1
}
[ "$box_status" = 0 ] || fail "status $box_status"
text=$(sed -n '/^text: /,$p' <<<"$box_out" | sed 's/^text: //')
grep -q -F "Usage: $name [OPTION]" <<<"$text" || fail "no usage line"
if grep -n '  ' <<<"$text"; then fail "lines aligned with spaces"; fi
if grep -n -i 'manual page\|([0-9])' <<<"$text"; then fail "a manual page named"; fi
grep -q -F 'README.txt' <<<"$text" || fail "README.txt not named"
for line in "r: rotation on or off (records the waves while on)" "q or x: quit" "-h, --help: show this help and exit"; do
  grep -q -x -F -- "$line" <<<"$text" || fail "no line \"$line\""
done
rm -rf "$scratch"
echo "ok: the Info box of $name"
