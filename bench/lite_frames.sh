#!/bin/bash
# Frames per second of unitcircle-lite: rotating, all six ratios on, the
# sample buffers full, in a 1440 x 810 window (the layer opens its window at
# 40 % x 50 % of the screen, so the private Xvfb is 3600 x 1620). Runs the
# benchmark build (unitcircle-lite-bench: the shipped sources with frame
# counting wrapped around the application's record) in two modes:
#   timer    as shipped: repaints driven by the layer's repaint timer
#            (25 ms at least, so at most 40 frames per second);
#   unpaced  a new repaint queued after every frame and the X server synced
#            before the next: what the drawing itself can sustain.
# Prints medians over LITE_BENCH_RUNS runs (default 5) of LITE_BENCH_SECONDS
# (default 5) after a second of warm-up. With GTK_FPS (and GTK_FRAME_MS) set
# by the caller, also the ratio to the GTK program measured in the same run.
# The peak memory printed is the shipped program's (unitcircle-lite itself,
# rotating with six ratios on through keys * and r for LITE_BENCH_SECONDS),
# read from the kernel before it quits. What the programs and their servers
# write to the error stream goes to BUILD/bench/logs/lite.txt.
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
xvfb_run=$here/../tests/support/xvfb-run.sh

# --- the shipped program inside Xvfb (re-entered through xvfb-run.sh) ------
if [ "${2:-}" = "--shipped" ]; then
  . "$here/lib.sh"
  start_rotating "$3" /dev/null || exit 1
  sleep "${LITE_BENCH_SECONDS:-5}"
  echo "peak_rss_kb=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$pid/status")"
  xdotool key q
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null && echo "error=did not quit"
  wait "$pid" 2>/dev/null || true
  exit 0
fi

# The programs of the main build, not of the sanitizer tree inside it.
exe=$build/app/lite/unitcircle-lite-bench
shipped=$build/app/lite/unitcircle-lite
for p in "$exe" "$shipped"; do
  if [ ! -x "$p" ]; then
    echo "lite: $p is not built" >&2
    exit 1
  fi
done
mkdir -p "$build/bench/logs"
log=$build/bench/logs/lite.txt
runs=${LITE_BENCH_RUNS:-5}
seconds=${LITE_BENCH_SECONDS:-5}
out=$(mktemp -d "${TMPDIR:-/tmp}/orbelune-lite-bench.XXXXXX")
trap 'rm -rf "$out"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p"; }

for mode in timer unpaced; do
  unpaced=0
  [ "$mode" = unpaced ] && unpaced=1
  for i in $(seq 1 "$runs"); do
    XVFB_SCREEN=3600x1620x24 ORBELUNE_BENCH_SECONDS=$seconds ORBELUNE_BENCH_UNPACED=$unpaced \
      "$xvfb_run" "$exe" >>"$out/$mode" 2>>"$log" || true
  done
done

for mode in timer unpaced; do
  n=$(grep -c "^mode=$mode" "$out/$mode" || true)
  if [ "$n" -eq 0 ]; then
    echo "lite: no $mode run finished" >&2
    exit 1
  fi
  size=$(head -n1 "$out/$mode" | sed -n 's/.*width=\([0-9]*\) height=\([0-9]*\).*/\1 x \2/p')
  eval "${mode}_fps=$(field fps <"$out/$mode" | median)"
  eval "${mode}_ms=$(field frame_ms_median <"$out/$mode" | median)"
  eval "${mode}_busy=$(field busy_ms_median <"$out/$mode" | median)"
  eval "${mode}_n=$n"
done
first=$(cat "$out/timer" "$out/unpaced" | field first_frame_ms | median)
shipped_out=$(XVFB_SCREEN=3600x1620x24 "$xvfb_run" bash "$0" "$build" --shipped "$shipped" 2>>"$log")
if grep -q '^error=' <<<"$shipped_out"; then
  echo "lite: the shipped program: $(grep '^error=' <<<"$shipped_out")" >&2
  exit 1
fi
rss=$(sed -n 's/^peak_rss_kb=//p' <<<"$shipped_out")

echo "lite: unitcircle-lite, $size, rotating, six ratios, 2048 samples; medians of $timer_n and $unpaced_n runs of ${seconds} s"
echo "lite:   as shipped (repaint timer): $timer_fps fps, frame $timer_ms ms, in onredraw $timer_busy ms"
echo "lite:   unpaced (drawing alone):    $unpaced_fps fps, frame $unpaced_ms ms, in onredraw $unpaced_busy ms"
awk -v u="$unpaced_fps" 'BEGIN { printf "lite:   headroom over the 40 fps the timer allows: %.2f x\n", u / 40 }'
echo "lite:   first complete frame $first ms after start"
awk -v k="$rss" 'BEGIN { printf "lite:   peak resident memory of unitcircle-lite (the shipped program, rotating): %.1f MiB\n", k / 1024 }'
if [ -n "${GTK_FPS:-}" ]; then
  awk -v l="$timer_fps" -v u="$unpaced_fps" -v g="$GTK_FPS" \
    'BEGIN { printf "lite:   against unitcircle-gtk (%s fps): as shipped %.2f x, unpaced %.2f x\n", g, l / g, u / g }'
fi
if [ -n "${GTK_FRAME_MS:-}" ]; then
  awk -v u="$unpaced_ms" -v g="$GTK_FRAME_MS" \
    'BEGIN { printf "lite:   unpaced frame time / unitcircle-gtk frame time (%s ms): %.2f\n", g, u / g }'
fi
