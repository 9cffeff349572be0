#!/bin/bash
# Installs the Debian packages of the named groups when any is missing (no
# group named: every group, as `make check` needs): with apt-get as root,
# with sudo otherwise; without either it prints the exact command and fails.
#   install-deps.sh [GROUP ...]
#
#   core     building and running the Linux programs
#   demo     the demonstration on a private X server (make run without a
#            display, make screenshots)
#   test     the test suite and the benchmarks
#   format   clang-format (make format and the format check)
#   fuzz     the fuzzing harnesses (clang with libFuzzer)
#   windows  cross-building the Windows programs and running them under Wine
#   package  the Debian package and the Windows zip and installer
#   web      building the browser program (and its zip) and running it in
#            headless Chromium
set -eu

group_packages() {
  case "$1" in
    core) echo build-essential cmake pkg-config libgtk2.0-dev fonts-dejavu-core ;;
    demo) echo xvfb xauth xdotool imagemagick x11-utils ;;
    test) echo libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth xdotool imagemagick \
      x11-utils xclip poppler-utils ghostscript fonts-dejavu-extra locales libxtst-dev valgrind ;;
    format) echo clang-format ;;
    fuzz) echo clang libclang-rt-14-dev ;;
    windows) echo g++-mingw-w64-x86-64 wine wine64 fonts-wine libgl1-mesa-dri ;;
    package) echo dpkg-dev desktop-file-utils appstream lintian man-db gzip wixl msitools zip unzip ;;
    # npm for the browser tests (puppeteer-core from the lock file): Debian's,
    # unless the installed Node.js brings its own.
    web) echo emscripten nodejs node-terser chromium zip "$(command -v npm >/dev/null 2>&1 || echo npm)" ;;
    *) return 1 ;;
  esac
}
all_groups=(core demo test format fuzz windows package web)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=("${all_groups[@]}")
packages=()
for g in "${groups[@]}"; do
  list=$(group_packages "$g") || { echo "install-deps: no group '$g' (groups: ${all_groups[*]})" >&2; exit 2; }
  # shellcheck disable=SC2206 # word splitting of the package list is wanted
  packages+=($list)
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get update && apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Missing packages. Run as root:" >&2
  echo "  $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q "${missing[@]}"
