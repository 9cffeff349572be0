#!/bin/bash
# --help and --version of a Windows program under Wine: info_options.sh EXE
# READER VERSION. The program is copied alone into a folder (no blitra.dll:
# going any further than the options would end in the "Error" box); each
# option shows its text in a box captioned "Info", read back and closed with
# msgbox_reader.exe, and the program then ends with status 0.
set -u
exe=$1
reader=$2
version=$3
. "$(dirname "$0")/lib.sh"
name=$(basename "$exe" .exe)
scratch=${ORBELUNE_BINARY_DIR:-$PWD}/info-options-$name
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$exe" "$scratch/"
failures=0

# check OPTIONS EXPECTED_FIRST_LINE [MORE_TEXT]
check() {
  local options=$1 first=$2 more=${3:-}
  # shellcheck disable=SC2086
  win32_read_box "$reader" Info "$scratch" "$scratch/$name.exe" $options
  local out=$box_out status=$box_status
  if [ "$status" = running ]; then
    echo "FAIL $options: the program still runs after its box was closed"
    win32_print_box
    failures=$((failures + 1))
    return
  fi
  local ok=1
  grep -qxF "text: $first" <<<"$out" || ok=0
  grep -qxF "icon: yes" <<<"$out" || ok=0
  [ -z "$more" ] || grep -q -F -- "$more" <<<"$out" || ok=0
  [ "$status" -eq 0 ] || ok=0
  if [ $ok -eq 1 ]; then
    echo "ok   $options: \"$first\", status 0"
  else
    echo "FAIL $options: expected \"$first\" ${more:+and \"$more\" }in an Info box and status 0; got status $status and:"
    win32_print_box
    failures=$((failures + 1))
  fi
}

check --version "$name $version"
check -V "$name $version"
check "--help" "Usage: $name [OPTION]" "-V, --version"
check "-x -h" "Usage: $name [OPTION]" "-h, --help"
[ $failures -eq 0 ] && rm -rf "$scratch"
exit $((failures > 0))
