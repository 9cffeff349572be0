#!/bin/bash
# Installs the Debian packages the build and the tests need, when any is
# missing: with apt-get as root, with sudo otherwise; without either it prints
# the exact command and fails.
set -eu
packages=(build-essential cmake pkg-config libgtk2.0-dev libgtest-dev libgmock-dev
  googletest libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils xclip
  poppler-utils ghostscript fonts-dejavu-core fonts-dejavu-extra locales
  g++-mingw-w64-x86-64 wine wine64 fonts-wine libgl1-mesa-dri wixl msitools zip unzip
  dpkg-dev desktop-file-utils appstream lintian man-db gzip
  clang libclang-rt-14-dev libxtst-dev valgrind
  emscripten nodejs chromium)
# npm for the browser tests (puppeteer-core from the lock file): Debian's,
# unless the installed Node.js brings its own.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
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
