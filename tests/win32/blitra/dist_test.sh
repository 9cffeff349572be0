#!/bin/bash
# The Windows distribution as a user meets it, under Wine: the zip holds the
# program and blitra.dll, which import only what Windows provides; the .msi
# installs into Program Files with a Start-menu shortcut and an uninstall
# entry; the installed program starts from there, shows its window and ends
# with status 0 on q; removing the product takes all of it away.
#   dist_test.sh MSI ZIP OBJDUMP
set -u
msi=$1 zip=$2 objdump=$3
if [ -z "${ORBELUNE_WINE_DISPLAY_READY:-}" ]; then
  export ORBELUNE_WINE_DISPLAY_READY=1
  exec "$(dirname "$0")/../../support/xvfb-run.sh" "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib.sh"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; win32_test_cleanup; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# The zip: the two files, nothing from the mingw-w64 run time.
unzip -q "$zip" -d "$work/zip" || fail "cannot unpack $zip"
for f in unitcircle-win.exe blitra.dll; do
  [ -f "$work/zip/Orbelune/$f" ] || fail "the zip lacks Orbelune/$f"
done
[ "$(find "$work/zip" -type f | wc -l)" -eq 2 ] || fail "the zip holds more than the program and blitra.dll"
"$here/../../../cmake/windows-dist/check-imports.sh" "$objdump" "$work/zip/Orbelune/"* || fail "imports"

# Install.
wine msiexec /i "$(winepath -w "$msi")" /qn >"$work/install.log" 2>&1 || fail "msiexec /i: $(tail -3 "$work/install.log")"
folder="$WINEPREFIX/drive_c/Program Files/Orbelune"
for f in unitcircle-win.exe blitra.dll; do
  [ -f "$folder/$f" ] || fail "not installed: $folder/$f"
done
lnk=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Orbelune Unit Circle.lnk' | head -n1)
[ -n "$lnk" ] || fail "no Start-menu shortcut"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' >"$work/uninstall.txt"
grep -q 'DisplayName.*Orbelune' "$work/uninstall.txt" || fail "no uninstall entry"
grep -q 'DisplayIcon\|ARPPRODUCTICON' "$work/uninstall.txt" || echo "note: the uninstall entry names no icon"

# The installed program, started from elsewhere: it finds blitra.dll in its
# own folder, draws, and ends with status 0 on q.
(cd "$work" && exec wine 'C:\Program Files\Orbelune\unitcircle-win.exe') >"$work/run.log" 2>&1 &
pid=$!
win=""
for _ in $(seq 1 300); do
  win=$(xdotool search --onlyvisible --classname unitcircle-win.exe 2>/dev/null | head -n1)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the installed program ended at start: $(cat "$work/run.log")"
  sleep 0.1
done
[ -n "$win" ] || fail "the installed program shows no window"
# The first frame can take seconds on a loaded machine: look until it shows.
shot=${ORBELUNE_BINARY_DIR:-$work}/dist-installed.png
colours=0
for _ in $(seq 1 60); do
  sleep 0.5
  import -window root "$shot"
  colours=$(convert "$shot" -crop 1440x810+0+0 +repage -format '%k' info:)
  [ "$colours" -gt 8 ] && break
done
[ "$colours" -gt 8 ] || fail "the window shows $colours colours: nothing drawn ($shot)"
xdotool windowfocus "$win" 2>/dev/null
xdotool mousemove 700 400
for _ in $(seq 1 20); do
  xdotool key q
  for _ in $(seq 1 10); do
    kill -0 "$pid" 2>/dev/null || break 2
    sleep 0.1
  done
done
if kill -0 "$pid" 2>/dev/null; then
  fail "q did not end the installed program"
fi
wait "$pid"
rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "the installed program ended with status $rc"

# Remove.
wine msiexec /x "$(winepath -w "$msi")" /qn >"$work/remove.log" 2>&1 || fail "msiexec /x: $(tail -3 "$work/remove.log")"
[ ! -e "$folder/unitcircle-win.exe" ] || fail "the program is still there after removal"
[ ! -e "$folder/blitra.dll" ] || fail "blitra.dll is still there after removal"
[ ! -e "$lnk" ] || fail "the shortcut is still there after removal"
wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | grep -q 'DisplayName.*Orbelune' &&
  fail "the uninstall entry is still there after removal"
echo "PASS: zip, install, start, q, remove"
