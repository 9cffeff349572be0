#!/bin/bash
# Frame benchmark: bench/run.sh BUILD  (make bench)
#
# Each run starts a private Xvfb of 1920 x 1080, where both programs open
# their usual 1440 x 810 window, and measures in turn:
#   reference       a bare window drawing only the six wave traces of a full
#                   sample buffer, one cairo stroke per trace
#   whole frame     the same window drawing the application's whole picture
#                   straight onto cairo, without the platform layer, each
#                   trace again as one stroke
#   unitcircle-gtk  the instrumented build of the real program, rotating with
#                   all six ratios on (keys * and r through xdotool), timed
#                   once the 2048-sample buffers are full
# and reports medians over the runs: frames per second, frame time, their
# ratio, time to the first complete frame and peak resident memory. Then the
# Windows program under Wine beside its Direct2D reference (win_frames.sh,
# when BUILD/win is built) and the minimal layer (lite_frames.sh).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
runs=${BENCH_RUNS:-3}
export ORBELUNE_BENCH_SECONDS=${ORBELUNE_BENCH_SECONDS:-5}
xvfb="$root/tests/support/xvfb-run.sh"

# --- one program inside Xvfb (re-entered through xvfb-run.sh) -------------
if [ "${1:-}" = "--reference" ]; then
  export ORBELUNE_BENCH_T0=$(date +%s%N)
  exec "$2" "${@:3}"
fi
if [ "${1:-}" = "--app" ]; then
  cd "$root"
  export ORBELUNE_BENCH_T0=$(date +%s%N)
  out=$(mktemp)
  "$2" >"$out" &
  pid=$!
  win=""
  for _ in $(seq 1 300); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "error=no window" ; kill "$pid"; exit 1; }
  xdotool mousemove --window "$win" 1000 300
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  xdotool key asterisk r
  # Filling 2048 samples takes about 35 s at 60 frames per second.
  for _ in $(seq 1 1800); do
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
: >"$results"

value() { sed -n "s/^$1=//p" <<<"$2" | tail -n1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -a app_fps app_ms ref_fps ref_ms ratio app_first app_rss ref_rss frame_fps frame_ms frame_ratio
echo "bench: $runs runs, ${ORBELUNE_BENCH_SECONDS} s measured each, window 1440 x 810 on Xvfb 1920 x 1080"
for r in $(seq 1 "$runs"); do
  ref_out=$(XVFB_SCREEN=1920x1080x24 "$xvfb" "$0" --reference "$ref")
  frame_out=$(XVFB_SCREEN=1920x1080x24 "$xvfb" "$0" --reference "$ref" --frame)
  app_out=$(XVFB_SCREEN=1920x1080x24 "$xvfb" "$0" --app "$app")
  if grep -q '^error=' <<<"$app_out$ref_out$frame_out"; then
    echo "bench: run $r failed: $(grep '^error=' <<<"$app_out$ref_out")" >&2
    exit 1
  fi
  a_ms=$(value frame_ms_median "$app_out")
  r_ms=$(value frame_ms_median "$ref_out")
  app_fps+=("$(value fps_median "$app_out")")
  app_ms+=("$a_ms")
  ref_fps+=("$(value fps_median "$ref_out")")
  ref_ms+=("$r_ms")
  ratio+=("$(awk -v a="$a_ms" -v b="$r_ms" 'BEGIN { printf "%.3f", a / b }')")
  f_ms=$(value frame_ms_median "$frame_out")
  frame_fps+=("$(value fps_median "$frame_out")")
  frame_ms+=("$f_ms")
  frame_ratio+=("$(awk -v a="$a_ms" -v b="$f_ms" 'BEGIN { printf "%.3f", a / b }')")
  app_first+=("$(value first_frame_s "$app_out")")
  app_rss+=("$(value peak_rss_kb "$app_out")")
  ref_rss+=("$(value peak_rss_kb "$ref_out")")
  printf '  run %d: unitcircle-gtk %s fps (%s ms, %s samples), reference %s fps (%s ms), ratio %s\n' "$r" \
    "${app_fps[-1]}" "$a_ms" "$(value samples "$app_out")" "${ref_fps[-1]}" "$r_ms" "${ratio[-1]}"
  printf '         whole-frame reference %s fps (%s ms), ratio %s\n' "${frame_fps[-1]}" "$f_ms" "${frame_ratio[-1]}"
  { echo "[run $r unitcircle-gtk]"; echo "$app_out"; echo "[run $r reference]"; echo "$ref_out";
    echo "[run $r whole-frame reference]"; echo "$frame_out"; } >>"$results"
done

m_fps=$(printf '%s\n' "${app_fps[@]}" | median)
m_ms=$(printf '%s\n' "${app_ms[@]}" | median)
m_ref_fps=$(printf '%s\n' "${ref_fps[@]}" | median)
m_ref_ms=$(printf '%s\n' "${ref_ms[@]}" | median)
m_ratio=$(printf '%s\n' "${ratio[@]}" | median)
m_frame_fps=$(printf '%s\n' "${frame_fps[@]}" | median)
m_frame_ms=$(printf '%s\n' "${frame_ms[@]}" | median)
m_frame_ratio=$(printf '%s\n' "${frame_ratio[@]}" | median)
m_first=$(printf '%s\n' "${app_first[@]}" | median)
m_rss=$(printf '%s\n' "${app_rss[@]}" | median)
m_ref_rss=$(printf '%s\n' "${ref_rss[@]}" | median)
verdict() { awk -v v="$1" -v bar="$2" -v dir="$3" 'BEGIN { ok = dir == "min" ? v >= bar : v <= bar; print ok ? "meets" : "MISSES" }'; }

{
  echo
  echo "unitcircle-gtk, medians of $runs runs:"
  echo "  frames per second      $m_fps   ($(verdict "$m_fps" 60 min) the bar of 60)"
  echo "  frame time             $m_ms ms"
  echo "  reference              $m_ref_fps fps, $m_ref_ms ms"
  echo "  frame time / reference $m_ratio   ($(verdict "$m_ratio" 1.3 max) the bar of 1.3)"
  echo "  whole-frame reference  $m_frame_fps fps, $m_frame_ms ms (the same picture straight on cairo, one stroke per trace)"
  echo "  frame time / whole     $m_frame_ratio   ($(verdict "$m_frame_ratio" 1.3 max) the bar of 1.3)"
  echo "  first complete frame   $m_first s after start"
  echo "  peak resident memory   $m_rss kB (reference $m_ref_rss kB)"
} | tee -a "$results"
echo "bench: details in $results"

# The Windows program under Wine, when the Windows tree is built.
if [ -f "$build/win/bench/unitcircle-win-frames.exe" ]; then
  echo
  GTK_FPS="$m_fps" GTK_FRAME_MS="$m_ms" bash "$root/bench/win_frames.sh" "$build"
fi

if [ -x "$root/bench/lite_frames.sh" ] || [ -f "$root/bench/lite_frames.sh" ]; then
  echo
  GTK_FPS="$m_fps" GTK_FRAME_MS="$m_ms" bash "$root/bench/lite_frames.sh" "$build"
fi

echo
bash "$root/bench/list_rows.sh" "$build"
