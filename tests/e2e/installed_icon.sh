#!/bin/bash
# Where the window icon comes from: installed (cmake --install into a
# scratch prefix), unitcircle-gtk and unitcircle-lite show the installed
# icon even when started in a folder whose ./art/Orbelune.ico is an image of
# 7 x 7 pixels; run from the build tree, they read the working folder's
# (the repository's art/ when started from the source root).
#   installed_icon.sh BUILD    (on the test's own X server)
set -eu
build=$1
E2E_CASE=installed-icon
. "$(dirname "$0")/lib.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

scratch="$build/e2e-scratch/installed-icon"
rm -rf "$scratch"
mkdir -p "$scratch/lure/art"
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
convert -size 7x7 xc:red "png:$scratch/lure/art/Orbelune.ico"

# The sizes of the window's icons, "WxH" per line.
icon_sizes() { xprop -id "$E2E_WIN" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p'; }
installed_largest=$(identify -format '%wx%h\n' "$prefix/share/orbelune/art/Orbelune.ico" | sort -t x -n -k1 | tail -n1)

# check PROGRAM FOLDER SIZE: started in FOLDER, its icon is SIZE pixels.
check() {
  E2E_CWD=$2
  E2E_STDERR="$scratch/$(basename "$1").stderr"
  start "$1"
  wait_for 20 sh -c "xprop -id $E2E_WIN _NET_WM_ICON | grep -q 'Icon ('" || fail "$1 in $2: no window icon"
  [ "$(icon_sizes)" = "$3" ] || fail "$1 in $2: an icon of $(icon_sizes | tr '\n' ' ')instead of $3"
  quit_with q
}
for program in unitcircle-gtk unitcircle-lite; do
  check "$prefix/bin/$program" "$scratch/lure" "$installed_largest"
  check "$prefix/bin/$program" "$scratch" "$installed_largest"
done
for program in "$build/app/unitcircle-gtk" "$build/app/lite/unitcircle-lite"; do
  check "$program" "$source_dir" "$installed_largest"
  check "$program" "$scratch/lure" 7x7
done
echo "ok: $E2E_CASE"
