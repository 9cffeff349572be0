#!/bin/bash
# Start-up failures of the Windows program as a user meets them: for each
# case a folder with unitcircle-win.exe and the case's blitra.dll (or none),
# the program started under Wine, its box read back with msgbox_reader.exe
# and closed, and the exit status checked.
#   startup_failures.sh EXE READER FAKES_DIR
# FAKES_DIR holds one folder per variant of the stand-in library: good/,
# noexport/ (blitra_linepath missing), badinit/ (blitra_init returns -5);
# the good one with its export directory corrupted is made here.
set -u
exe=$1
reader=$2
fakes=$3
. "$(dirname "$0")/lib.sh"
scratch=${ORBELUNE_BINARY_DIR:-$PWD}/startup-failures
rm -rf "$scratch"
failures=0

# corrupt_exports DLL: moves the export directory of a 64-bit library far
# outside its image; the headers stay valid.
corrupt_exports() {
  local lfanew
  lfanew=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
  # Signature, file header, then the export entry of the data directories.
  printf '\x00\x00\xf0\x7f' | dd of="$1" bs=1 seek=$((lfanew + 4 + 20 + 112)) conv=notrunc status=none
}

# check CASE DLL_VARIANT EXPECTED_TEXT EXPECTED_STATUS [CWD_VARIANT]
check() {
  local name=$1 variant=$2 text=$3 status=$4 cwd_variant=${5:-}
  local dir=$scratch/$name/program cwd=$scratch/$name/cwd
  mkdir -p "$dir" "$cwd"
  cp "$exe" "$dir/"
  [ -n "$variant" ] && cp "$fakes/$variant/blitra.dll" "$dir/blitra.dll"
  [ "$variant" = good ] && [ "$name" = corrupt-exports ] && corrupt_exports "$dir/blitra.dll"
  # A library planted in the working folder must not be loaded.
  [ -n "$cwd_variant" ] && cp "$fakes/$cwd_variant/blitra.dll" "$cwd/blitra.dll"
  win32_read_box "$reader" Error "$cwd" "$dir/$(basename "$exe")"
  local out=$box_out got=$box_status
  if [ "$got" = running ]; then
    echo "FAIL $name: the program still runs after its box was closed"
    win32_print_box
    failures=$((failures + 1))
    return
  fi
  local ok=1
  grep -qx "text: $text" <<<"$out" || ok=0
  grep -qx "icon: yes" <<<"$out" || ok=0
  [ "$got" -eq "$status" ] || ok=0
  if [ $ok -eq 1 ]; then
    echo "ok   $name: \"$text\", status $got"
  else
    echo "FAIL $name: expected \"$text\" with an error icon and status $status; got status $got and:"
    win32_print_box
    failures=$((failures + 1))
  fi
}

check missing "" "blitra.dll not found" 1
check planted "" "blitra.dll not found" 1 good
check no-export noexport "blitra.dll routines were not found" 1
check corrupt-exports good "blitra.dll routines were not found" 1
check bad-init badinit "DirectX2D startup failure. Status: 0xFFFFFFFB." 1
[ $failures -eq 0 ] && rm -rf "$scratch"
exit $((failures > 0))
