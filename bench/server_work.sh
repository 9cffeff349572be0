#!/bin/bash
# Exact count of the X server's work for one frame of unitcircle-gtk:
#   bench/server_work.sh BUILD [ANGLE]
# Timing on a shared machine drifts by a third from one run to the next;
# the instructions the server executes for a frame do not. The script runs
# a private Xvfb under callgrind (only what runs between two moments is
# counted) and the benchmark build of the program frozen at P = ANGLE
# radians (default 1.0): rotating with all six ratios on, but every repaint
# draws the same picture (ORBELUNE_BENCH_FREEZE, bench/frame_probe.cpp).
# Prints the server's instructions per frame and the functions they go to;
# compare two builds, or two changes of one build, at the same angle. The
# moments are read from the frame count, so a frame may be cut at either
# end: with about 40 frames counted the figure is good to about 3 %.
# SERVER_WORK_SIZE (default 3840x2160: a 2880 x 1620 window) and
# SERVER_WORK_SECONDS (default 60) change the screen and how long frames
# are counted. Needs valgrind (cmake/install-deps.sh test).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
angle=${2:-1.0}
app="$build/bench/unitcircle-gtk-frames"
[ -x "$app" ] || { echo "server_work: $app is not built (make build)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "server_work: valgrind is missing (cmake/install-deps.sh test)" >&2; exit 1; }

work=$(mktemp -d)
trap 'kill "${pid:-}" "${xp:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
display=""
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }
done
[ -n "$display" ] || { echo "server_work: no free display" >&2; exit 1; }

valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/server.%p" \
  Xvfb "$display" -screen 0 "${SERVER_WORK_SIZE:-3840x2160}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xp=$!
for _ in $(seq 1 200); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.2
done

export DISPLAY=$display ORBELUNE_BENCH_PREFILL=1 ORBELUNE_BENCH_AFTER_CARET=1 ORBELUNE_BENCH_SECONDS=100000
export ORBELUNE_BENCH_FREEZE=$angle ORBELUNE_BENCH_FRAME_FILE=$work/frames
. "$root/bench/lib.sh"
start_rotating "$app" "$work/out" >/dev/null || { echo "server_work: the program showed no window" >&2; exit 1; }
# Frozen frames are counted once the caret of the first ten seconds is gone.
for _ in $(seq 1 600); do
  [ -s "$work/frames" ] && [ "$(cat "$work/frames")" -ge 3 ] && break
  sleep 0.2
done
[ -s "$work/frames" ] || { echo "server_work: the program never froze" >&2; exit 1; }
first=$(cat "$work/frames")
callgrind_control -i on "$xp" >/dev/null 2>&1
sleep "${SERVER_WORK_SECONDS:-60}"
last=$(cat "$work/frames")
callgrind_control -d "$xp" >/dev/null 2>&1
kill "$pid"
wait "$pid" 2>/dev/null || true
kill "$xp"
wait "$xp" 2>/dev/null || true
frames=$((last - first))
dump=$(grep -l '^desc: Trigger: .*[Dd]ump' "$work"/server.* | head -n1)
callgrind_annotate "$dump" 2>/dev/null | awk -v frames="$frames" -v angle="$angle" '
  /PROGRAM TOTALS/ { gsub(",", "", $1); printf "server instructions a frame: %.1f million (%d frames at P = %s rad)\n", $1 / frames / 1e6, frames, angle; next }
  /file:function/ { listing = 1; next }
  listing && $1 ~ /^[0-9,]+$/ && shown < 12 {
    n = $1; gsub(",", "", n); line = $0; sub(/^ *[0-9,]+ *\([^)]*\) */, "", line)
    printf "  %8.2f M  %s\n", n / frames / 1e6, line; shown++ }'
