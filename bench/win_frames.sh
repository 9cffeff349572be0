#!/bin/bash
# Frames per second of unitcircle-win under Wine on a private Xvfb of
# 1920 x 1080 (the program opens its 1440 x 810 window there), rotating with
# all six ratios on and full sample buffers, beside a reference measured in
# the same run:
#   reference  win-reference.exe: the same whole picture drawn straight with
#              Direct2D, every run of same-colour lines one path geometry;
#              measured before and after the program, the two averaged
#   per line   the same reference with one DrawLine per segment
#   program    unitcircle-win-frames.exe: the shipped sources with the frame
#              probe wrapped around onredraw (keys * and r through xdotool;
#              the buffers are filled at once, ORBELUNE_BENCH_PREFILL, as
#              filling them at this frame rate would take minutes)
#   bench/win_frames.sh BUILD   (BUILD/win is the Windows tree)
# Prints medians over WIN_BENCH_RUNS runs (default 3) of WIN_BENCH_SECONDS
# (default 5), appends the details to BUILD/bench/results.txt, and with
# GTK_FPS and GTK_FRAME_MS set by the caller sets the figures beside the GTK
# program's.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
xvfb="$root/tests/support/xvfb-run.sh"

# --- one program inside Xvfb (re-entered through xvfb-run.sh) -------------
if [ "${2:-}" = "--reference" ]; then
  export ORBELUNE_BENCH_T0=$(date +%s%N)
  exec wine "$3" "${@:4}"
fi
if [ "${2:-}" = "--app" ]; then
  out=$(mktemp)
  export ORBELUNE_BENCH_T0=$(date +%s%N) ORBELUNE_BENCH_PREFILL=1
  (cd "$(dirname "$3")" && exec wine "$3") >"$out" 2>/dev/null &
  pid=$!
  # Wine's windows carry no name for xdotool here; the program's first
  # frame says the window is up, and keys go to it without a window manager.
  for _ in $(seq 1 300); do
    grep -q '^first_frame_s=' "$out" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q '^first_frame_s=' "$out" || { echo "error=no window"; kill "$pid" 2>/dev/null; exit 1; }
  sleep 1
  xdotool mousemove 1000 300 click 1
  xdotool key asterisk r
  for _ in $(seq 1 1200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null && echo "error=timed out"
  wait "$pid" 2>/dev/null || true
  # Peak resident memory of the whole Wine process, from the program itself.
  cat "$out"
  rm -f "$out"
  exit 0
fi

# --- driver -----------------------------------------------------------------
win="$build/win"
[ -d "$win/bench" ] || win="$build"  # given the Windows tree itself
app="$win/bench/unitcircle-win-frames.exe"
ref="$win/bench/win-reference.exe"
for p in "$app" "$ref"; do
  [ -f "$p" ] || { echo "win: $p is not built (make build)" >&2; exit 1; }
done
runs=${WIN_BENCH_RUNS:-3}
export ORBELUNE_BENCH_SECONDS=${WIN_BENCH_SECONDS:-5}
mkdir -p "$build/bench"
results="$build/bench/results.txt"
export WINEPREFIX="$win/bench/wineprefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
"$root/tests/support/wine-prefix.sh" "$WINEPREFIX"

value() { sed -n "s/^$1=//p" <<<"$2" | tail -n1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -a app_fps app_ms ref_fps ref_ms ratio line_ms app_first app_rss ref_rss app_cpu ref_cpu cpu_ratio
echo "win: $runs runs, ${ORBELUNE_BENCH_SECONDS} s measured each, under $(wine --version 2>/dev/null) on Xvfb 1920 x 1080"
for r in $(seq 1 "$runs"); do
  # The reference before and after the program, against drifting load.
  ref_out=$(XVFB_SCREEN=1920x1080x24 "$xvfb" "$0" "$build" --reference "$ref")
  app_out=$(XVFB_SCREEN=1920x1080x24 "$xvfb" "$0" "$build" --app "$app")
  ref2_out=$(XVFB_SCREEN=1920x1080x24 "$xvfb" "$0" "$build" --reference "$ref")
  line_out=$(XVFB_SCREEN=1920x1080x24 ORBELUNE_BENCH_SECONDS=2 "$xvfb" "$0" "$build" --reference "$ref" --per-line)
  if grep -q '^error=' <<<"$app_out$ref_out$ref2_out$line_out"; then
    echo "win: run $r failed: $(grep '^error=' <<<"$app_out$ref_out$ref2_out$line_out")" >&2
    exit 1
  fi
  a_ms=$(value frame_ms_median "$app_out")
  r_ms=$(awk -v a="$(value frame_ms_median "$ref_out")" -v b="$(value frame_ms_median "$ref2_out")" \
    'BEGIN { printf "%.3f", (a + b) / 2 }')
  a_cpu=$(value cpu_ms_per_frame "$app_out")
  r_cpu=$(awk -v a="$(value cpu_ms_per_frame "$ref_out")" -v b="$(value cpu_ms_per_frame "$ref2_out")" \
    'BEGIN { printf "%.3f", (a + b) / 2 }')
  app_cpu+=("$a_cpu")
  ref_cpu+=("$r_cpu")
  cpu_ratio+=("$(awk -v a="$a_cpu" -v b="$r_cpu" 'BEGIN { if (a > 0 && b > 0) printf "%.3f", a / b; else print "nan" }')")
  app_fps+=("$(value fps_median "$app_out")")
  app_ms+=("$a_ms")
  ref_fps+=("$(awk -v m="$r_ms" 'BEGIN { printf "%.1f", 1000 / m }')")
  ref_ms+=("$r_ms")
  line_ms+=("$(value frame_ms_median "$line_out")")
  ratio+=("$(awk -v a="$a_ms" -v b="$r_ms" 'BEGIN { printf "%.3f", a / b }')")
  app_first+=("$(value first_frame_s "$app_out")")
  app_rss+=("$(value peak_rss_kb "$app_out")")
  ref_rss+=("$(value peak_rss_kb "$ref_out")")
  printf '  run %d: unitcircle-win %s fps (%s ms, %s samples), reference %s fps (%s ms), ratio %s; processor %s / %s ms a frame, ratio %s; per line %s ms\n' \
    "$r" "${app_fps[-1]}" "$a_ms" "$(value samples "$app_out")" "${ref_fps[-1]}" "$r_ms" "${ratio[-1]}" \
    "$a_cpu" "$r_cpu" "${cpu_ratio[-1]}" "${line_ms[-1]}"
  { echo "[run $r unitcircle-win]"; echo "$app_out"; echo "[run $r win-reference]"; echo "$ref_out";
    echo "[run $r win-reference, after]"; echo "$ref2_out";
    echo "[run $r win-reference --per-line]"; echo "$line_out"; } >>"$results"
done

m_fps=$(printf '%s\n' "${app_fps[@]}" | median)
m_ms=$(printf '%s\n' "${app_ms[@]}" | median)
m_ref_fps=$(printf '%s\n' "${ref_fps[@]}" | median)
m_ref_ms=$(printf '%s\n' "${ref_ms[@]}" | median)
m_ratio=$(printf '%s\n' "${ratio[@]}" | median)
m_line=$(printf '%s\n' "${line_ms[@]}" | median)
m_first=$(printf '%s\n' "${app_first[@]}" | median)
m_app_cpu=$(printf '%s\n' "${app_cpu[@]}" | median)
m_ref_cpu=$(printf '%s\n' "${ref_cpu[@]}" | median)
m_cpu_ratio=$(printf '%s\n' "${cpu_ratio[@]}" | median)
m_rss=$(printf '%s\n' "${app_rss[@]}" | median)
m_ref_rss=$(printf '%s\n' "${ref_rss[@]}" | median)
verdict=$(awk -v v="$m_ratio" 'BEGIN { print v <= 1.2 ? "meets" : "MISSES" }')

{
  echo
  echo "unitcircle-win under Wine, medians of $runs runs:"
  echo "  frames per second      $m_fps"
  echo "  frame time             $m_ms ms"
  echo "  reference              $m_ref_fps fps, $m_ref_ms ms (the same picture straight on Direct2D, a path geometry per run of lines)"
  echo "  frame time / reference $m_ratio   ($verdict the bar of 1.2)"
  echo "  processor time a frame $m_app_cpu ms, reference $m_ref_cpu ms, ratio $m_cpu_ratio (all threads)"
  echo "  per line               $m_line ms a frame (the reference with one DrawLine per segment)"
  echo "  first complete frame   $m_first s after start (Wine's start included)"
  echo "  peak resident memory   $m_rss kB (reference $m_ref_rss kB)"
  if [ -n "${GTK_FPS:-}" ]; then
    echo "  beside unitcircle-gtk  $GTK_FPS fps, ${GTK_FRAME_MS:-?} ms: Windows / GTK frame time $(awk -v a="$m_ms" -v g="${GTK_FRAME_MS:-0}" 'BEGIN { if (g > 0) printf "%.2f", a / g; else print "?" }')"
  fi
} | tee -a "$results"
