#!/bin/bash
# Installs the Debian packages one program needs and builds that program
# alone, with what it links, for `make run` (and the browser program's zip
# alone for `make dist-web`):
#   build-program.sh BUILD PROGRAM|dist-web JOBS [CMAKE_FLAGS ...]
# The Windows programs are built in the Windows tree (BUILD/win) only, the
# browser program in the browser tree (BUILD/web) only, as the folder of its
# own files that make run serves (unitcircle-web-stage); the tests, the
# benchmarks and the helper trees are left for `make check`.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1 program=$2 jobs=$3
shift 3

tree=""  # the helper tree that builds the program, if any
case "$program" in
  unitcircle-win | *.exe) tree=windows ;;
  unitcircle-web | dist-web) tree=web ;;
esac
groups=(core)
[ -z "$tree" ] || groups+=("$tree")
# Without a display the run is a demonstration on a private X server.
if [ "$program" != dist-web ] && { [ -z "${DISPLAY:-}" ] || [ -n "${ORBELUNE_RUN_DEMO:-}" ]; }; then
  groups+=(demo)
fi
"$root/cmake/install-deps.sh" "${groups[@]}"

cd "$root"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" "$@"
fi
case "$tree" in
  "") exec cmake --build "$build" -j"$jobs" --target "$program" ;;
  web)
    # Configured through the main tree (same options), then the program
    # alone; emscripten's tools need Debian's JavaScript modules.
    cmake --build "$build" --target orbelune_web-configure || {
      echo "run: the browser tree is not part of $build (ORBELUNE_WEB is off?)" >&2
      exit 1
    }
    [ "$program" = dist-web ] || program=unitcircle-web-stage
    NODE_PATH=/usr/share/nodejs exec cmake --build "$build/web" -j"$jobs" --target "$program"
    ;;
esac
# The Windows tree is configured through the main one (same options), then
# only the program and blitra.dll are built in it.
cmake --build "$build" --target orbelune_windows-configure || {
  echo "run: the Windows tree is not part of $build (ORBELUNE_WINDOWS is off?)" >&2
  exit 1
}
# blitra.dll is copied beside the program by a target of its own.
program=${program%.exe}
targets=("$program")
[ "$program" != unitcircle-win ] || targets+=(unitcircle-win_blitra_dll)
exec cmake --build "$build/win" -j"$jobs" --target "${targets[@]}"
