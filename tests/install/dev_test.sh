#!/bin/bash
# The dev component as someone writing a program of their own uses it:
#   dev_test.sh BUILD            the Linux tree: orbelune-gtk, orbelune-lite
#   dev_test.sh BUILD win32      the Windows tree: orbelune-win32 with the
#                                cross compiler, the example under Wine,
#                                the stripped blitra.dll
#   - cmake --install --component dev puts the headers, the libraries and
#     the pkg-config files below the prefix, and nothing else;
#   - the minimal example builds against that tree with pkg-config alone
#     (from a copy outside the source tree; on Windows with the installed
#     program.rc, its icon and manifest) and passes its test on a private
#     X server;
#   - the contract headers compile as C, and a program on the minimal
#     layer links with orbelune-lite.
set -eu
build=$1
flavour=${2:-linux}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
scratch="$build/dev-test"
rm -rf "$scratch"
mkdir -p "$scratch/work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix="$scratch/prefix"
cmake --install "$build" --component dev --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install --component dev failed"; }
if [ "$flavour" = win32 ]; then
  pc=orbelune-win32 cxx=x86_64-w64-mingw32-g++-posix cc=x86_64-w64-mingw32-gcc-posix exe=follow.exe
  command -v "$cxx" >/dev/null || cxx=x86_64-w64-mingw32-g++ cc=x86_64-w64-mingw32-gcc
else
  pc=orbelune-gtk cxx=c++ cc=cc exe=follow
fi
pcdir=$(dirname "$(find "$prefix" -name "$pc.pc" | head -n1)")
[ -f "$pcdir/$pc.pc" ] || fail "no $pc.pc below the prefix"
for f in include/orbelune/plat_services.h include/orbelune/plat_list.h include/orbelune/sys_services.h; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
unexpected=$(cd "$prefix" && find . -type f | grep -v -E '^\./include/orbelune/[a-z0-9_]+\.h$|/liborbelune_[a-z0-9_]+\.a$|/pkgconfig/orbelune-(gtk|lite|win32)\.pc$|^\./bin/blitra\.dll$|^\./share/orbelune/win32/program\.(rc|manifest)$' || true)
[ -z "$unexpected" ] || fail "not a development file: $unexpected"

# The tree may move: the .pc files find it from where they are.
pc_below_prefix=${pcdir#"$prefix"/}
mv "$prefix" "$scratch/moved"
prefix="$scratch/moved"
export PKG_CONFIG_PATH="$prefix/$pc_below_prefix"
# The cross build: only the moved tree, none of the host's .pc files.
[ "$flavour" != win32 ] || export PKG_CONFIG_LIBDIR="$PKG_CONFIG_PATH"
cp "$source_dir/examples/follow_pointer.cpp" "$scratch/work/"
cd "$scratch/work"
# shellcheck disable=SC2046 # the flags are words
"$cxx" -std=c++20 -o "$exe" follow_pointer.cpp $(pkg-config --cflags --libs "$pc") 2>"$scratch/build.log" ||
  { cat "$scratch/build.log" >&2; fail "the example does not build with pkg-config $pc"; }
printf '#include "plat_services.h"\n#include "platform.h"\nint main(void) { return sizeof(plat_services) == 0; }\n' >contract.c
# shellcheck disable=SC2046
"$cc" -std=c11 -Wall -Werror -c -o contract.o contract.c $(pkg-config --cflags "$pc") ||
  fail "the installed contract does not compile as C"

if [ "$flavour" = win32 ]; then
  # The library to ship beside a program is the stripped one, as in the zip:
  # no symbols, no debugging sections, nothing more for strip to take.
  dll=$prefix/bin/blitra.dll
  x86_64-w64-mingw32-strip --strip-all -o stripped.dll "$dll"
  x86_64-w64-mingw32-objdump -t "$dll" | grep -q -x 'no symbols' &&
    ! x86_64-w64-mingw32-objdump -h "$dll" | grep -q -E ' \.z?debug' &&
    [ "$(stat -c %s "$dll")" -eq "$(stat -c %s stripped.dll)" ] ||
    fail "bin/blitra.dll is not stripped ($(stat -c %s "$dll") bytes, $(stat -c %s stripped.dll) stripped)"
  # The resources as the guide says: the icon as resource 200 and the
  # manifest, from the installed resource script.
  windres=x86_64-w64-mingw32-windres
  cp "$prefix/share/orbelune/win32/program.rc" "$prefix/share/orbelune/win32/program.manifest" .
  cp "$source_dir/art/Orbelune.ico" program.ico
  "$windres" program.rc -O coff -o program-res.o 2>"$scratch/windres.log" ||
    { cat "$scratch/windres.log" >&2; fail "the installed program.rc does not compile"; }
  # shellcheck disable=SC2046
  "$cxx" -std=c++20 -o "$exe" follow_pointer.cpp program-res.o $(pkg-config --cflags --libs "$pc") 2>"$scratch/build.log" ||
    { cat "$scratch/build.log" >&2; fail "the example does not link with its resources"; }
  grep -q -a "Microsoft.Windows.Common-Controls" "$exe" || fail "no manifest in the example"
  cp "$prefix/bin/blitra.dll" .
  ORBELUNE_BINARY_DIR="$scratch" "$source_dir/tests/examples/follow_test.sh" "$scratch/work/$exe" ||
    fail "the example built against the installed tree does not work"
  echo "PASS dev component (Windows)"
  exit 0
fi
cat >lite_app.cpp <<'APP'
#include <cstdlib>
#include "sys_services.h"
static void nothing(sys_services *) {}
static void key(sys_services *r, int) { r->sys_exit(0); }
static void skey(sys_services *, int) {}
static void mouse(sys_services *, int, int, int) {}
extern "C" sys_services *platform_app_init(void) {
  auto *r = static_cast<sys_services *>(std::calloc(1, sizeof(sys_services)));
  if (r) r->name = "lite", r->onkey = key, r->onskey = skey, r->onexit = nothing, r->onredraw = nothing, r->onmouse = mouse;
  return r;
}
extern "C" int platform_app_destroy(sys_services *r) { std::free(r); return 0; }
APP
# shellcheck disable=SC2046
c++ -std=c++20 -o lite_app lite_app.cpp $(pkg-config --cflags --libs orbelune-lite) 2>"$scratch/lite.log" ||
  { cat "$scratch/lite.log" >&2; fail "a program on the minimal layer does not link with pkg-config orbelune-lite"; }

ORBELUNE_BINARY_DIR="$scratch" "$source_dir/tests/examples/follow_test.sh" "$scratch/work/$exe" ||
  fail "the example built against the installed tree does not work"
echo "PASS dev component"
