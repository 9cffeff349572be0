#!/bin/bash
# Runs a command on a private Xvfb server on a free display, whatever DISPLAY
# says, and stops the server afterwards. The exit status is the command's.
# XVFB_SCREEN overrides the screen geometry (default 1920x1080x24);
# XVFB_MEMORY_KB limits the server's address space, for tests of what a
# server short of memory refuses.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/orbelune-xvfb.XXXXXX")
trap 'rm -rf "$dir"' EXIT

(
  [ -z "${XVFB_MEMORY_KB:-}" ] || ulimit -v "$XVFB_MEMORY_KB"
  exec Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1920x1080x24}" -nolisten tcp -noreset
) 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 200); do
  [ -s "$dir/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if ! [ -s "$dir/display" ]; then
  echo "xvfb-run: Xvfb did not start" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$dir/display")"
unset WAYLAND_DISPLAY
# Wine test scripts and tests/support/wine-run.sh start no display of their
# own inside this one.
export ORBELUNE_WINE_DISPLAY_READY=1
"$@"
rc=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $rc
