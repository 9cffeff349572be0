#!/bin/bash
# Runs the browser program of the build tree:  run-web.sh BUILD
#
# With a display it serves BUILD/web/app from 127.0.0.1 on a free port
# (web/serve.mjs) and opens the page in the system's browser, serving until
# interrupted. Without one (DISPLAY unset or empty), or with
# ORBELUNE_RUN_DEMO=1, it runs the headless demonstration in Chromium
# (tests/web/demo.mjs), which writes its screenshots into BUILD/run-shots.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
case "$build" in /*) ;; *) build="$root/$build" ;; esac
web="$build/web"
page="$web/app/unitcircle-web.html"
if [ ! -f "$page" ]; then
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
node "$root/web/serve.mjs" "$web/app" >"$out" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$out"' EXIT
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
if command -v xdg-open >/dev/null 2>&1; then
  xdg-open "$page_url" >/dev/null 2>&1 || true
elif command -v chromium >/dev/null 2>&1; then
  chromium "$page_url" >/dev/null 2>&1 &
else
  echo "run: no browser found; open $page_url yourself"
fi
wait "$server"
