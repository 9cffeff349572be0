#!/bin/bash
# The Windows distribution as a user meets it, under Wine: the zip holds the
# program and blitra.dll, stripped, which import only what Windows provides,
# carry their version and manifest, with the licence and a README beside
# them; the .msi installs into Program Files with a Start-menu shortcut and
# an uninstall entry that names the folder and the size; the next version's
# installer replaces it (one entry, the newer files); the installed program starts from there, shows its
# window and ends with status 0 on q; removing the product takes all of it
# away.
#   dist_test.sh MSI ZIP OBJDUMP FILE_INFO NEXT_MSI VERSION NEXT_VERSION
set -u
msi=$1 zip=$2 objdump=$3 file_info=$4 next_msi=$5 version=$6 next_version=$7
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

# The zip: the program, the library, the licence and the README; nothing
# from the mingw-w64 run time, no debugging sections.
unzip -q "$zip" -d "$work/zip" || fail "cannot unpack $zip"
files="unitcircle-win.exe blitra.dll LICENSE.txt README.txt"
for f in $files; do
  [ -f "$work/zip/Orbelune/$f" ] || fail "the zip lacks Orbelune/$f"
done
[ "$(find "$work/zip" -type f | wc -l)" -eq 4 ] || fail "the zip holds more than $files"
"$here/../../../cmake/windows-dist/check-imports.sh" "$objdump" "$work/zip/Orbelune/"*.exe "$work/zip/Orbelune/"*.dll ||
  fail "imports"
for f in unitcircle-win.exe blitra.dll; do
  if "$objdump" -h "$work/zip/Orbelune/$f" | grep -E ' \.(debug|zdebug)' >&2; then fail "$f has debugging sections"; fi
  [ "$(stat -c %s "$work/zip/Orbelune/$f")" -lt 1000000 ] || fail "$f is not stripped: $(stat -c %s "$work/zip/Orbelune/$f") bytes"
done
grep -q "Permission is hereby granted" "$work/zip/Orbelune/LICENSE.txt" || fail "LICENSE.txt is not the licence"
head -n1 "$work/zip/Orbelune/README.txt" | grep -q "Orbelune $version" || fail "README.txt does not name $version"

# What Windows shows of the files: the version fields and the manifest.
for pair in "unitcircle-win.exe|Orbelune: Unit Circle|application|1" \
  "blitra.dll|Orbelune drawing library (Direct2D and DirectWrite)|library|2"; do
  IFS='|' read -r f description type manifest <<<"$pair"
  wine "$file_info" "$(winepath -w "$work/zip/Orbelune/$f")" 2>/dev/null | tr -d '\r' >"$work/$f.info"
  for want in "ProductName: Orbelune" "ProductVersion: $version" "FileVersion: $version" \
    "FileDescription: $description" "FileType: $type" "OriginalFilename: $f" \
    "LegalCopyright: Copyright (c) 2026 The Orbelune developers. MIT licence." "Manifest $manifest:"; do
    grep -q -x -F "$want" "$work/$f.info" || { cat "$work/$f.info"; fail "$f: no '$want'"; }
  done
  grep -q "^FileVersionNumbers: $(echo "$version.0.0.0" | cut -d. -f1-4)$" "$work/$f.info" ||
    fail "$f: $(grep FileVersionNumbers "$work/$f.info")"
  grep -q '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' "$work/$f.info" ||
    fail "$f: the manifest names no supported system"
done
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$work/unitcircle-win.exe.info" ||
  fail "the program's manifest does not ask for the common controls 6"
grep -q '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>' \
  "$work/unitcircle-win.exe.info" || fail "the program's manifest does not declare its DPI awareness"

# Install.
folder="$WINEPREFIX/drive_c/Program Files/Orbelune"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# entries: the uninstall entries naming Orbelune, as KEY lines and values.
entries() {
  wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { key = $0 } /DisplayName.*Orbelune/ { print key }' | sort -u
}
value_of() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n { $1 = ""; $2 = ""; sub(/^  */, ""); print }'; }
wine msiexec /i "$(winepath -w "$msi")" /qn >"$work/install.log" 2>&1 || fail "msiexec /i: $(tail -3 "$work/install.log")"
for f in $files; do
  [ -f "$folder/$f" ] || fail "not installed: $folder/$f"
done
lnk=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Orbelune Unit Circle.lnk' | head -n1)
[ -n "$lnk" ] || fail "no Start-menu shortcut"
# check_entry VERSION: one uninstall entry, of that version, with the install
# location and the size of the files.
check_entry() {
  [ "$(entries | wc -l)" -eq 1 ] || fail "not one uninstall entry: $(entries)"
  local entry location size
  entry=$(entries)
  [ "$(value_of "$entry" DisplayVersion)" = "$1" ] || fail "DisplayVersion is '$(value_of "$entry" DisplayVersion)', not $1"
  location=$(value_of "$entry" InstallLocation)
  [ "$location" = 'C:\Program Files\Orbelune\' ] || fail "InstallLocation is '$location'"
  size=$(value_of "$entry" EstimatedSize)
  # Kilobytes: the files take about 0.7 MB.
  [ -n "$size" ] && [ $((size)) -gt 100 ] && [ $((size)) -lt 2000 ] || fail "EstimatedSize is '$size'"
}
check_entry "$(echo "$version.0.0" | cut -d. -f1-3)"

# The next version over it: one entry, the next version's files.
wine msiexec /i "$(winepath -w "$next_msi")" /qn >"$work/upgrade.log" 2>&1 ||
  fail "msiexec /i of the next version: $(tail -3 "$work/upgrade.log")"
check_entry "$next_version"
head -n1 "$folder/README.txt" | grep -q "Orbelune $next_version" || fail "after the upgrade the README is $(head -n1 "$folder/README.txt")"
for f in $files; do
  [ -f "$folder/$f" ] || fail "after the upgrade, not installed: $folder/$f"
done
[ -f "$lnk" ] || fail "after the upgrade, no Start-menu shortcut"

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
wine msiexec /x "$(winepath -w "$next_msi")" /qn >"$work/remove.log" 2>&1 || fail "msiexec /x: $(tail -3 "$work/remove.log")"
for f in $files; do
  [ ! -e "$folder/$f" ] || fail "$f is still there after removal"
done
[ ! -e "$lnk" ] || fail "the shortcut is still there after removal"
wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | grep -q 'DisplayName.*Orbelune' &&
  fail "the uninstall entry is still there after removal"
echo "PASS: zip, resources, install, upgrade, start, q, remove"
