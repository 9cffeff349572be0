#!/bin/bash
# The installer's upgrade as Windows' file rules see it: both installers give
# the programs their versions in the File table and remove an older product
# before any file is installed; under Wine the next version's installer,
# whose program differs in bytes and version, leaves that program installed,
# not the older one. The publisher is named the same everywhere.
#   msi_upgrade_test.sh FILE_INFO MSI STAGE NEXT_MSI NEXT_STAGE
set -u
file_info=$1 msi=$2 stage=$3 next_msi=$4 next_stage=$5
if [ -z "${ORBELUNE_WINE_DISPLAY_READY:-}" ]; then
  export ORBELUNE_WINE_DISPLAY_READY=1
  exec "$(dirname "$0")/../../support/xvfb-run.sh" "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib.sh"
work=$(mktemp -d)
trap 'win32_test_cleanup; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
publisher="The Orbelune developers"
programs="unitcircle-win.exe blitra.dll"

# version_of FILE: the file version from its version resource, as Windows
# reads it.
version_of() {
  wine "$file_info" "$(winepath -w "$1")" 2>/dev/null | tr -d '\r' | sed -n 's/^FileVersionNumbers: //p'
}
# column MSI TABLE KEY_COLUMN KEY COLUMN: one cell of an installer table.
column() {
  msiinfo export "$1" "$2" | tr -d '\r' | awk -F '\t' -v kc="$3" -v key="$4" -v col="$5" '
    NR == 1 { for (i = 1; i <= NF; i++) index_of[$i] = i; next }
    NR <= 3 { next }
    $index_of[kc] == key { print $index_of[col] }'
}

# The tables of both installers.
for pair in "$msi|$stage" "$next_msi|$next_stage"; do
  IFS='|' read -r m s <<<"$pair"
  name=$(basename "$m")
  for f in $programs; do
    want=$(version_of "$s/$f")
    [ -n "$want" ] || fail "$s/$f has no version resource"
    got=$(column "$m" File FileName "$f" Version)
    [ "$got" = "$want" ] || fail "$name: the File table gives $f the version '$got', its resource $want"
  done
  validate=$(column "$m" InstallExecuteSequence Action InstallValidate Sequence)
  initialize=$(column "$m" InstallExecuteSequence Action InstallInitialize Sequence)
  remove=$(column "$m" InstallExecuteSequence Action RemoveExistingProducts Sequence)
  install=$(column "$m" InstallExecuteSequence Action InstallFiles Sequence)
  [ -n "$remove" ] && [ "$remove" -gt "$validate" ] && [ "$remove" -lt "$initialize" ] && [ "$remove" -lt "$install" ] ||
    fail "$name: RemoveExistingProducts at '$remove', not between InstallValidate ($validate) and InstallInitialize ($initialize)"
  [ "$(column "$m" Property Property Manufacturer Value)" = "$publisher" ] ||
    fail "$name: Manufacturer is '$(column "$m" Property Property Manufacturer Value)'"
  msiinfo suminfo "$m" | grep -q -x -F "Author: $publisher" || fail "$name: $(msiinfo suminfo "$m" | grep '^Author')"
  for f in $programs; do
    wine "$file_info" "$(winepath -w "$s/$f")" 2>/dev/null | tr -d '\r' | grep -q -x -F "CompanyName: $publisher" ||
      fail "$f: its version resource names another company"
  done
done

# The two releases' programs differ, in bytes and in version.
old_version=$(version_of "$stage/unitcircle-win.exe")
new_version=$(version_of "$next_stage/unitcircle-win.exe")
[ "$old_version" != "$new_version" ] || fail "both programs carry the version $old_version"
cmp -s "$stage/unitcircle-win.exe" "$next_stage/unitcircle-win.exe" && fail "both releases hold the same program"

# Install the older release, then the newer over it: each time the files
# on disk are that release's.
folder="$WINEPREFIX/drive_c/Program Files/Orbelune"
# installed_are STAGE WHEN: the installed programs are STAGE's, byte for byte.
installed_are() {
  for f in $programs; do
    [ -f "$folder/$f" ] || fail "$2: $f is not installed"
    cmp -s "$1/$f" "$folder/$f" ||
      fail "$2: the installed $f (version $(version_of "$folder/$f")) is not the one of $(basename "$(dirname "$1")")"
  done
}
wine msiexec /i "$(winepath -w "$msi")" /qn >"$work/install.log" 2>&1 || fail "msiexec /i: $(tail -3 "$work/install.log")"
installed_are "$stage" "after the first installation"
# The publisher the list of installed programs shows.
entry_publisher=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
  awk '/^HKEY/ { publisher = ""; ours = 0 } /^ +Publisher +REG_SZ/ { sub(/^ +Publisher +REG_SZ +/, ""); publisher = $0 }
       /^ +DisplayName +REG_SZ +Orbelune$/ { ours = 1 } ours && publisher != "" { print publisher; exit }')
[ "$entry_publisher" = "$publisher" ] || fail "the uninstall entry's publisher is '$entry_publisher'"
wine msiexec /i "$(winepath -w "$next_msi")" /qn >"$work/upgrade.log" 2>&1 ||
  fail "msiexec /i of the next version: $(tail -3 "$work/upgrade.log")"
installed_are "$next_stage" "after the upgrade"
[ "$(version_of "$folder/unitcircle-win.exe")" = "$new_version" ] || fail "the installed program is not version $new_version"

wine msiexec /x "$(winepath -w "$next_msi")" /qn >"$work/remove.log" 2>&1 || fail "msiexec /x: $(tail -3 "$work/remove.log")"
for f in $programs; do
  [ ! -e "$folder/$f" ] || fail "$f is still there after removal"
done
echo "PASS: file versions, removal before installation, the newer program installed over the older ($old_version, then $new_version)"
