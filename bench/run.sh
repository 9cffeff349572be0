#!/bin/bash
# Frame benchmark: bench/run.sh BUILD  (make bench)
#
# At two sizes, a 1440 x 810 window on a private Xvfb of 1920 x 1080 and a
# 2880 x 1620 window on one of 3840 x 2160 (the programs open their windows
# at three quarters of the screen), each run measures in turn:
#   traces reference  a bare window drawing only the six wave traces of a
#                     full sample buffer, one cairo stroke per trace
#   whole frame       the same window drawing the application's whole
#                     picture straight onto cairo, without the platform
#                     layer, each trace again as one stroke
#   unitcircle-gtk    the instrumented build of the real program, rotating
#                     with all six ratios on (keys * and r through xdotool),
#                     its sample buffers filled at once with the samples of
#                     a rotation at 60 frames per second (as the references'
#                     are), timed once they are full and the caret of the
#                     first ten seconds is gone
# All three keep their samples 1/60 s apart whatever their own frame rate
# (bench/samples.h): the traces are as long as the time their samples span,
# so each program draws the same traces and the ratios compare equal work.
# and reports medians over BENCH_RUNS runs (default 5): frames per second,
# frame time and its ratio to each reference, time to the first complete
# frame and peak resident memory; every verdict names its bar. Then the
# Windows program under Wine beside its Direct2D reference (win_frames.sh,
# when BUILD/win is built), the minimal layer (lite_frames.sh), the
# dialog list (list_rows.sh) and the browser program beside a canvas
# reference (web_frames.sh, when BUILD/web is built). What the GTK programs
# and their servers write to the error stream goes to BUILD/bench/logs/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
runs=${BENCH_RUNS:-5}
export ORBELUNE_BENCH_SECONDS=${ORBELUNE_BENCH_SECONDS:-5}
xvfb="$root/tests/support/xvfb-run.sh"

# --- one program inside Xvfb (re-entered through xvfb-run.sh) -------------
# The programs also report the processor time their server spent a frame:
# the Xvfb that xvfb-run.sh started beside this script.
if [ "${1:-}" = "--reference" ] || [ "${1:-}" = "--app" ]; then
  ORBELUNE_BENCH_SERVER_PID=$(ps -o pid=,comm= --ppid "$PPID" | awk '$2 == "Xvfb" { print $1; exit }')
  export ORBELUNE_BENCH_SERVER_PID
fi
if [ "${1:-}" = "--reference" ]; then
  export ORBELUNE_BENCH_T0=$(date +%s%N)
  exec "$2" "${@:3}"
fi
if [ "${1:-}" = "--app" ]; then
  cd "$root"
  export ORBELUNE_BENCH_T0=$(date +%s%N) ORBELUNE_BENCH_PREFILL=1 ORBELUNE_BENCH_AFTER_CARET=1
  out=$(mktemp)
  . "$root/bench/lib.sh"
  start_rotating "$2" "$out" || exit 1
  for _ in $(seq 1 1200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null && echo "error=timed out"
  wait "$pid" 2>/dev/null || true
  cat "$out"
  rm -f "$out"
  exit 0
fi

# --- driver -----------------------------------------------------------------
app="$build/bench/unitcircle-gtk-frames"
ref="$build/bench/wave-reference"
for p in "$app" "$ref"; do
  [ -x "$p" ] || { echo "bench: $p is not built (make build)" >&2; exit 1; }
done
results="$build/bench/results.txt"
logs="$build/bench/logs"
mkdir -p "$logs"
: >"$results"
rm -f "$logs"/*.txt

value() { sed -n "s/^$1=//p" <<<"$2" | tail -n1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio_of() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
# verdict VALUE BAR at-most|at-least
verdict() {
  awk -v v="$1" -v bar="$2" -v dir="$3" \
    'BEGIN { ok = dir == "at-least" ? v >= bar : v <= bar; printf "%s the bar of %s %s", ok ? "meets" : "MISSES", dir == "at-least" ? "at least" : "at most", bar }'
}
# One program on a private Xvfb of the given screen; its error stream
# (the toolkit's warnings, the server's messages) goes to the log.
run_one() {
  local screen=$1 log=$2
  shift 2
  XVFB_SCREEN=${screen}x24 "$xvfb" "$0" "$@" 2>>"$logs/$log.txt" ||
    { echo "bench: $log failed, see $logs/$log.txt" >&2; exit 1; }
}

# measure SCREEN WIDTHxHEIGHT: the three programs, alternated, BENCH_RUNS
# times; sets m_fps and m_ms to the program's medians.
measure() {
  local screen=$1 size=$2
  local -a app_fps app_ms ref_fps ref_ms ratio app_first app_rss ref_rss frame_fps frame_ms frame_ratio
  local -a app_server ref_server frame_server
  echo "bench: $runs runs, ${ORBELUNE_BENCH_SECONDS} s measured each, window ${size/x/ x } on Xvfb ${screen/x/ x }"
  for r in $(seq 1 "$runs"); do
    local ref_out frame_out app_out
    ref_out=$(run_one "$screen" "reference-$size" --reference "$ref")
    frame_out=$(run_one "$screen" "whole-frame-$size" --reference "$ref" --frame)
    app_out=$(run_one "$screen" "unitcircle-gtk-$size" --app "$app")
    if grep -q '^error=' <<<"$app_out$ref_out$frame_out"; then
      echo "bench: run $r failed: $(grep '^error=' <<<"$app_out$ref_out$frame_out")" >&2
      exit 1
    fi
    local a_ms r_ms f_ms
    a_ms=$(value frame_ms_median "$app_out")
    r_ms=$(value frame_ms_median "$ref_out")
    f_ms=$(value frame_ms_median "$frame_out")
    app_fps+=("$(value fps_median "$app_out")")
    app_ms+=("$a_ms")
    ref_fps+=("$(value fps_median "$ref_out")")
    ref_ms+=("$r_ms")
    ratio+=("$(ratio_of "$a_ms" "$r_ms")")
    frame_fps+=("$(value fps_median "$frame_out")")
    frame_ms+=("$f_ms")
    frame_ratio+=("$(ratio_of "$a_ms" "$f_ms")")
    app_server+=("$(value server_cpu_ms_per_frame "$app_out")")
    ref_server+=("$(value server_cpu_ms_per_frame "$ref_out")")
    frame_server+=("$(value server_cpu_ms_per_frame "$frame_out")")
    app_first+=("$(value first_frame_s "$app_out")")
    app_rss+=("$(value peak_rss_kb "$app_out")")
    ref_rss+=("$(value peak_rss_kb "$ref_out")")
    printf '  run %d: unitcircle-gtk %s fps (%s ms, %s samples), traces reference %s fps (%s ms), ratio %s\n' "$r" \
      "${app_fps[-1]}" "$a_ms" "$(value samples "$app_out")" "${ref_fps[-1]}" "$r_ms" "${ratio[-1]}"
    printf '         whole-frame reference %s fps (%s ms), ratio %s\n' "${frame_fps[-1]}" "$f_ms" "${frame_ratio[-1]}"
    { echo "[$size run $r unitcircle-gtk]"; echo "$app_out"; echo "[$size run $r traces reference]"; echo "$ref_out";
      echo "[$size run $r whole-frame reference]"; echo "$frame_out"; } >>"$results"
  done

  m_fps=$(printf '%s\n' "${app_fps[@]}" | median)
  m_ms=$(printf '%s\n' "${app_ms[@]}" | median)
  local m_ref_fps m_ref_ms m_ratio m_frame_fps m_frame_ms m_frame_ratio m_first m_rss m_ref_rss fps_bar
  m_ref_fps=$(printf '%s\n' "${ref_fps[@]}" | median)
  m_ref_ms=$(printf '%s\n' "${ref_ms[@]}" | median)
  m_ratio=$(printf '%s\n' "${ratio[@]}" | median)
  m_frame_fps=$(printf '%s\n' "${frame_fps[@]}" | median)
  m_frame_ms=$(printf '%s\n' "${frame_ms[@]}" | median)
  m_frame_ratio=$(printf '%s\n' "${frame_ratio[@]}" | median)
  m_first=$(printf '%s\n' "${app_first[@]}" | median)
  m_rss=$(printf '%s\n' "${app_rss[@]}" | median)
  m_ref_rss=$(printf '%s\n' "${ref_rss[@]}" | median)
  # Smooth rotation at the usual size; at twice that, 40 frames a second.
  fps_bar=60
  [ "$size" = 1440x810 ] || fps_bar=40
  {
    echo
    echo "unitcircle-gtk at ${size/x/ x }, medians of $runs runs:"
    echo "  frames per second           $m_fps   ($(verdict "$m_fps" $fps_bar at-least))"
    echo "  frame time                  $m_ms ms"
    echo "  traces reference            $m_ref_fps fps, $m_ref_ms ms (the six traces alone, one cairo stroke each)"
    echo "  frame time / traces         $m_ratio   ($(verdict "$m_ratio" 1.15 at-most))"
    echo "  whole-frame reference       $m_frame_fps fps, $m_frame_ms ms (the same picture straight on cairo, one stroke per trace)"
    echo "  frame time / whole frame    $m_frame_ratio   ($(verdict "$m_frame_ratio" 0.65 at-most))"
    echo "  X server time a frame       $(printf '%s\n' "${app_server[@]}" | median) ms (traces reference $(printf '%s\n' "${ref_server[@]}" | median) ms, whole frame $(printf '%s\n' "${frame_server[@]}" | median) ms): Xvfb's processor time"
    echo "  first complete frame        $m_first s after start"
    echo "  peak resident memory        $m_rss kB (traces reference $m_ref_rss kB)"
    echo
  } | tee -a "$results"
}

measure 1920x1080 1440x810
gtk_fps=$m_fps gtk_ms=$m_ms
measure 3840x2160 2880x1620
echo "bench: details in $results"

# The Windows program under Wine, when the Windows tree is built.
if [ -f "$build/win/bench/unitcircle-win-frames.exe" ]; then
  echo
  GTK_FPS="$gtk_fps" GTK_FRAME_MS="$gtk_ms" bash "$root/bench/win_frames.sh" "$build"
fi

# The browser program in headless Chromium, when the web tree is built.
echo
bash "$root/bench/web_frames.sh" "$build"

echo
GTK_FPS="$gtk_fps" GTK_FRAME_MS="$gtk_ms" bash "$root/bench/lite_frames.sh" "$build"

echo
bash "$root/bench/list_rows.sh" "$build"
