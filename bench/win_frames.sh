#!/bin/bash
# Frame time of unitcircle-win under Wine on a private Xvfb of 1920 x 1080
# (the program opens its 1440 x 810 window there), rotating with all six
# ratios on and full sample buffers, against references measured in the
# same run:
#   reference  win-reference.exe: the same whole picture drawn straight with
#              Direct2D, every run of same-colour lines one path geometry
#   program    unitcircle-win-frames.exe: the shipped sources with the frame
#              probe wrapped around onredraw (keys * and r through xdotool;
#              the buffers are filled at once, ORBELUNE_BENCH_PREFILL, as
#              filling them at this frame rate would take minutes)
#   uncached   the same program with blitra.dll's text cache off
#              (BLITRA_TEXT_CACHE=0): every text drawn straight, as before
#              the cache
#   per line   the reference with one DrawLine per segment, once
#   bench/win_frames.sh BUILD   (BUILD/win is the Windows tree)
# The machine is shared and its load drifts: the three are measured in
# turn, reference first and last, WIN_BENCH_ROUNDS times (default 9) for
# WIN_BENCH_SECONDS each (default 3), all on one Xvfb and one wineserver.
# A run's frame time is the lower quartile of its frame intervals: the
# quicker frames, those least held up by the other work of the machine
# (the median is printed too). Each program run is set against the mean of
# the reference runs just before and after it; the figures are medians
# over the rounds. Details go
# to BUILD/bench/results.txt; with GTK_FPS and GTK_FRAME_MS set by the
# caller the figures are also set beside the GTK program's.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
xvfb="$root/tests/support/xvfb-run.sh"
. "$root/bench/lib.sh"

value() { sed -n "s/^$1=//p" <<<"$2" | tail -n1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf "%.3f", a / b; else print "nan" }'; }
mean2() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (a + b) / 2 }'; }
verdict() { awk -v v="$1" -v bar="$2" 'BEGIN { print (v == v + 0 && v <= bar) ? "meets" : "MISSES" }'; }

win="$build/win"
[ -d "$win/bench" ] || win="$build"  # given the Windows tree itself
app="$win/bench/unitcircle-win-frames.exe"
ref="$win/bench/win-reference.exe"
log="$build/bench/win-wine.log"  # what Wine says, kept out of the output

# One program run on the session's display; prints its key=value lines.
run_reference() {
  ORBELUNE_BENCH_T0=$(date +%s%N) wine "$ref" "$@" 2>>"$log" || echo "error=reference ended with $?"
}
run_program() {
  local out pid
  out=$(mktemp)
  (cd "$(dirname "$app")" && ORBELUNE_BENCH_T0=$(date +%s%N) ORBELUNE_BENCH_PREFILL=1 exec wine "$app") \
    >"$out" 2>>"$log" &
  pid=$!
  # Wine's windows carry no name for xdotool here; the program's first
  # frame says the window is up, and keys go to it without a window manager.
  for _ in $(seq 1 300); do
    grep -q '^first_frame_s=' "$out" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if grep -q '^first_frame_s=' "$out"; then
    sleep 1
    xdotool mousemove 1000 300 click 1
    xdotool key asterisk r
    await_end "$pid"
  else
    echo "error=no window"
    kill "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null || true
  cat "$out"
  rm -f "$out"
}

run_uncached() { (export BLITRA_TEXT_CACHE=0 && run_program); }

# --- the session on its own Xvfb (re-entered through xvfb-run.sh) --------
if [ "${2:-}" = "--session" ]; then
  rounds=$3
  : >"$log"
  runs=()
  one() {  # one NAME COMMAND...: a run, its lines prefixed with its name
    local out
    out=$("${@:2}")
    sed "s/^/$1./" <<<"$out"
    if grep -q '^error=' <<<"$out"; then
      wineserver -k 2>/dev/null || true
      exit 1
    fi
  }
  one ref0 run_reference
  for r in $(seq 1 "$rounds"); do
    # Half the rounds measure the uncached program first, against a drift
    # that favours whichever runs first.
    if [ $((r % 2)) -eq 1 ]; then
      one "app$r" run_program
      one "uncached$r" run_uncached
    else
      one "uncached$r" run_uncached
      one "app$r" run_program
    fi
    one "ref$r" run_reference
  done
  ORBELUNE_BENCH_SECONDS=2 one line run_reference --per-line
  # Every Wine process ends while the display is still there: none of
  # them reports its lost X connection.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  exit 0
fi

# --- driver -----------------------------------------------------------------
for p in "$app" "$ref"; do
  [ -f "$p" ] || { echo "win: $p is not built (make build)" >&2; exit 1; }
done
rounds=${WIN_BENCH_ROUNDS:-${WIN_BENCH_RUNS:-9}}
export ORBELUNE_BENCH_SECONDS=${WIN_BENCH_SECONDS:-3}
mkdir -p "$build/bench"
results="$build/bench/results.txt"
export WINEPREFIX="$win/bench/wineprefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
"$root/tests/support/wine-prefix.sh" "$WINEPREFIX"

load=$(cut -d' ' -f1 /proc/loadavg)
echo "win: $rounds rounds of reference, program and program without the text cache, ${ORBELUNE_BENCH_SECONDS} s measured each, under $(wine --version 2>/dev/null) on Xvfb 1920 x 1080 (load average $load on $(nproc) processors)"
if ! session=$(XVFB_SCREEN=1920x1080x24 "$xvfb" "$0" "$build" --session "$rounds"); then
  echo "win: a run failed: $(grep 'error=' <<<"$session" | head -n1) (Wine's messages in $log)" >&2
  exit 1
fi
{ echo "[unitcircle-win session, load average $load]"; echo "$session"; } >>"$results"

key=frame_ms_lower_quartile
declare -a app_median ref_median app_ms unc_ms ref_ms ratio unc_ratio gain app_cpu ref_cpu app_fps app_first app_rss ref_rss
for r in $(seq 1 "$rounds"); do
  a=$(value "app$r.$key" "$session")
  u=$(value "uncached$r.$key" "$session")
  m=$(mean2 "$(value "ref$((r - 1)).$key" "$session")" "$(value "ref$r.$key" "$session")")
  app_ms+=("$a") unc_ms+=("$u") ref_ms+=("$m")
  app_median+=("$(value "app$r.frame_ms_median" "$session")")
  ref_median+=("$(value "ref$r.frame_ms_median" "$session")")
  ratio+=("$(ratio "$a" "$m")") unc_ratio+=("$(ratio "$u" "$m")") gain+=("$(ratio "$a" "$u")")
  app_fps+=("$(value "app$r.fps_median" "$session")")
  app_cpu+=("$(value "app$r.cpu_ms_per_frame" "$session")")
  ref_cpu+=("$(value "ref$r.cpu_ms_per_frame" "$session")")
  app_first+=("$(value "app$r.first_frame_s" "$session")")
  app_rss+=("$(value "app$r.peak_rss_kb" "$session")")
  ref_rss+=("$(value "ref$r.peak_rss_kb" "$session")")
  printf '  round %d, lower quartiles: unitcircle-win %s ms, without the text cache %s ms, reference %s ms: ratios %s, %s; cache gain %s\n' \
    "$r" "$a" "$u" "$m" "${ratio[-1]}" "${unc_ratio[-1]}" "${gain[-1]}"
done

med() { printf '%s\n' "$@" | median; }
m_ratio=$(med "${ratio[@]}")
m_gain=$(med "${gain[@]}")
m_ms=$(med "${app_ms[@]}")
m_unc=$(med "${unc_ms[@]}")
m_ref=$(med "${ref_ms[@]}")
spread=$(printf '%s\n' "${ratio[@]}" | sort -g | awk '{ v[NR] = $1 } END { printf "%.3f .. %.3f", v[1], v[NR] }')
{
  echo
  echo "unitcircle-win under Wine, medians of $rounds rounds:"
  echo "  frames per second      $(med "${app_fps[@]}") (median frame)"
  echo "  frame time             $m_ms ms, lower quartile (median $(med "${app_median[@]}") ms); without the text cache $m_unc ms"
  echo "  reference              $m_ref ms, lower quartile (median $(med "${ref_median[@]}") ms): the same picture straight on Direct2D, a path geometry per run of lines"
  echo "  frame time / reference $m_ratio   ($(verdict "$m_ratio" 0.8) the bar of 0.8; rounds $spread)"
  echo "  frame time / uncached  $m_gain   ($(verdict "$m_gain" 0.65) the bar of 0.65 against the program without the text cache)"
  echo "  uncached / reference   $(med "${unc_ratio[@]}")"
  echo "  processor time a frame $(med "${app_cpu[@]}") ms, reference $(med "${ref_cpu[@]}") ms (all threads): ratio $(ratio "$(med "${app_cpu[@]}")" "$(med "${ref_cpu[@]}")")"
  echo "  per line               $(value line.frame_ms_median "$session") ms a frame (the reference with one DrawLine per segment)"
  echo "  first complete frame   $(med "${app_first[@]}") s after start (Wine's start included)"
  echo "  peak resident memory   $(med "${app_rss[@]}") kB (reference $(med "${ref_rss[@]}") kB)"
  if [ -n "${GTK_FPS:-}" ]; then
    echo "  beside unitcircle-gtk  $GTK_FPS fps, ${GTK_FRAME_MS:-?} ms: Windows / GTK frame time $(ratio "$m_ms" "${GTK_FRAME_MS:-0}")"
  fi
} | tee -a "$results"
