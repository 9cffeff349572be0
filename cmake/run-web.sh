#!/bin/bash
# Runs the browser program of the build tree:  run-web.sh BUILD
#
# With a display it serves the program's own files (the folder that
# make dist-web zips, BUILD/web/dist/orbelune-VERSION-web) from 127.0.0.1 on a
# free port (web/serve.mjs) and opens the page in the system's browser,
# serving until interrupted; when no browser opens it says so, with the
# address to open. Without a display (DISPLAY unset or empty), or with
# ORBELUNE_RUN_DEMO=1, it runs the headless demonstration in Chromium
# (tests/web/demo.mjs), which writes its screenshots into BUILD/run-shots.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
case "$build" in /*) ;; *) build="$root/$build" ;; esac
web="$build/web"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$web/CMakeCache.txt" 2>/dev/null || true)
site="$web/dist/orbelune-$version-web"
if [ -z "$version" ] || [ ! -f "$site/unitcircle-web.html" ]; then
  echo "run: unitcircle-web is not built in $build (emscripten and node are needed: cmake/install-deps.sh)" >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ] || [ -n "${ORBELUNE_RUN_DEMO:-}" ]; then
  demo="$root/tests/web/demo.mjs"
  if [ ! -f "$demo" ]; then
    echo "run: the headless demonstration of unitcircle-web (tests/web/demo.mjs) is not there yet;" >&2
    echo "run: with a display, make run PROGRAM=unitcircle-web opens the page in a browser" >&2
    exit 1
  fi
  # The demonstration drives Chromium through puppeteer-core, which the
  # browser tests' build installs; a tree built by `make run` alone (or
  # without the tests) has not got it yet: the same `npm ci` from the
  # committed lock file, never a browser download.
  modules="$web/tests/web"
  if [ ! -f "$modules/node_modules/puppeteer-core/package.json" ]; then
    echo "run: installing puppeteer-core for the demonstration (npm ci) into $modules"
    mkdir -p "$modules"
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$modules/"
    (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  fi
  shots="$build/run-shots"
  mkdir -p "$shots"
  echo "run: no display; running unitcircle-web in headless Chromium for a short demonstration"
  exec node "$demo" "$web" "$shots"
fi

# Serve the page and open it; the server runs until interrupted.
out=$(mktemp)
open_log=$(mktemp)
opening=""
node "$root/web/serve.mjs" "$site" >"$out" &
server=$!
# The run ends once its server has.
trap 'kill "$server" $opening 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$out" "$open_log"' EXIT
trap 'exit 0' INT TERM
url=""
for _ in $(seq 1 100); do
  url=$(head -n1 "$out")
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || { echo "run: the file server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "run: the file server did not start" >&2; exit 1; }
page_url="${url}unitcircle-web.html"
echo "run: serving unitcircle-web at $page_url (Ctrl+C ends)"
# Opening a browser may fail (as root Chromium refuses to start without
# --no-sandbox, and xdg-open then ends with status 4): the user is told,
# with the address to open, while the page is served on. The opener may
# also stay until the browser closes, so it is watched in the background.
opener=""
for candidate in xdg-open chromium; do
  if command -v "$candidate" >/dev/null 2>&1; then opener=$candidate; break; fi
done
if [ -z "$opener" ]; then
  echo "run: no browser found (xdg-open or chromium); open $page_url in a browser"
else
  (
    status=0
    "$opener" "$page_url" </dev/null >"$open_log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
      {
        echo "run: opening a browser failed ($opener ended with status $status)"
        tail -n 5 "$open_log" | sed 's/^/run:   /'
        echo "run: open $page_url in a browser"
      } >&2
    fi
  ) &
  opening=$!
fi
wait "$server"
