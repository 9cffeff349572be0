#!/bin/bash
# Starts a program of the build tree from the repository root, so that
# ./art/Orbelune.ico is found:  run.sh BUILD PROGRAM
#
# With a display it simply runs the program. Without one (DISPLAY unset or
# empty) it runs it on a private Xvfb server, drives a short demonstration
# and writes PNG screenshots of the window into BUILD/run-shots: for the
# visualisers the pointer to a few angles, a left drag, then rotation with
# all six ratios on; for the chrome demo a toolbar toggle and a new tab.
# ORBELUNE_RUN_DEMO=1 runs the demonstration even when there is a display;
# ORBELUNE_RUN_SHOTS=DIR puts the screenshots there instead. Every wait of
# the demonstration has a time limit: a program that does not quit when
# asked is ended, and the run fails.
#
# The browser program (unitcircle-web) is served from 127.0.0.1 on a free
# port and opened in the system's browser; without a display its
# demonstration runs in headless Chromium (tests/web/demo.mjs) and writes the
# same screenshots.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
program=$2
case "$build" in /*) ;; *) build="$root/$build" ;; esac

# The programs of this build tree itself, not the copies that the sanitizer
# tree (BUILD/asan) or the install and package tests leave below it. The
# Windows program (unitcircle-win) is built as BUILD/win/app/*.exe and runs
# under Wine, in a prefix of the build tree (made on first use).
if [ "$program" = unitcircle-web ]; then
  exec "$root/cmake/run-web.sh" "$build"
fi
exe=""
for candidate in "$build"/{app,app/lite,examples,docs}/"$program" "$build"/win/{app,examples}/"$program.exe"; do
  if [ -f "$candidate" ]; then exe=$candidate; break; fi
done
if [ -z "$exe" ]; then
  echo "run: $program is not built in $build" >&2
  exit 1
fi
cd "$root"
wine_prefix=""
case "$exe" in
  *.exe)
    wine_prefix=$(dirname "$(dirname "$exe")")/wineprefix-run
    export WINEPREFIX=$wine_prefix WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}
    timeout 600 "$root/tests/support/wine-prefix.sh" "$wine_prefix" || {
      echo "run: could not make the Wine prefix $wine_prefix" >&2
      exit 1
    }
    ;;
esac
launch() {
  if [ -n "$wine_prefix" ]; then exec wine "$exe"; else exec "$exe"; fi
}

if [ -z "${ORBELUNE_DEMO_INSIDE:-}" ]; then
  # ORBELUNE_RUN_DEMO=1 asks for the demonstration even with a display.
  if [ -n "${DISPLAY:-}" ] && [ -z "${ORBELUNE_RUN_DEMO:-}" ]; then
    launch
  fi
  echo "run: no display; running $program on a private Xvfb for a short demonstration"
  export ORBELUNE_DEMO_INSIDE=1
  exec "$root/tests/support/xvfb-run.sh" "$0" "$build" "$program"
fi

# --- inside Xvfb -----------------------------------------------------------
shots=${ORBELUNE_RUN_SHOTS:-$build/run-shots}
mkdir -p "$shots"
rm -f "$shots"/*.png

(launch) &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# The program's window: by process, or for a Wine program (whose X windows
# carry no process id of ours) its largest window of the program's class.
find_window() {
  if [ -z "$wine_prefix" ]; then
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true
    return
  fi
  local id best=0 found=""
  for id in $(xdotool search --onlyvisible --classname "$(basename "$exe")" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    if [ $((WIDTH * HEIGHT)) -gt $best ]; then best=$((WIDTH * HEIGHT)) found=$id; fi
  done
  echo "$found"
}

win=""
for _ in $(seq 1 200); do
  win=$(find_window)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "run: $program ended before showing a window" >&2; exit 1; }
  sleep 0.1
done
[ -n "$win" ] || { echo "run: no window from $program" >&2; exit 1; }

eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH, HEIGHT
cx=$((WIDTH / 2))
cy=$((HEIGHT / 2))
xdotool windowfocus "$win" 2>/dev/null || true

# A window is mapped before its first frame, and under Wine a frame takes a
# good fraction of a second: wait until the picture shows (the grid alone has
# more than a few colours), and give each step a frame's time or two.
settle=0.5
if [ -n "$wine_prefix" ]; then settle=1.5; fi
for _ in $(seq 1 100); do
  colours=$(timeout 10 import -window "$win" png:- 2>/dev/null | convert - -format '%k' info: 2>/dev/null || echo 0)
  [ "${colours:-0}" -gt 8 ] && break
  sleep 0.2
done

# Pointer at `deg` degrees, `r` pixels from the centre.
point() {
  awk -v cx=$cx -v cy=$cy -v d="$1" -v r="$2" \
    'BEGIN { a = d * atan2(0, -1) / 180; printf "%d %d", cx + r * cos(a), cy - r * sin(a) }'
}
shot() {
  sleep "${2:-$settle}"
  timeout 20 import -window "$win" "$shots/$1.png" || { echo "run: no screenshot $1" >&2; return 1; }
  echo "  $shots/$1.png"
}
focus() { timeout 5 xdotool windowfocus --sync "$win" 2>/dev/null || true; }

echo "run: screenshots"
case "$program" in
  orbelune-chrome-demo)
    # Its toolbar accelerators: the grid toggle, a new tab, then Quit.
    shot "chrome-start"
    focus
    xdotool key --clearmodifiers ctrl+g
    shot "chrome-grid"
    xdotool key --clearmodifiers ctrl+shift+n
    shot "chrome-new-tab"
    quit_keys=(ctrl+q)
    ;;
  *)
    for deg in 30 135 250 320; do
      xdotool mousemove --window "$win" $(point $deg 150)
      shot "angle-$deg"
    done
    # A left drag sets the radius of P.
    xdotool mousemove --window "$win" $(point 60 80) mousedown 1
    xdotool mousemove --window "$win" $(point 60 120)
    xdotool mouseup 1
    shot "drag-radius"
    # All six ratios, then rotation slowed down to 2 % so the waves stay
    # apart; they need a few seconds to build up.
    focus
    xdotool key asterisk minus minus minus minus minus minus minus minus r
    case "$program" in
      *-steady)
        # On its steady clock the program holds still after a fixed number
        # of frames and says so in its title (docs/steady_clock.cpp).
        for _ in $(seq 1 600); do
          case "$(xdotool getwindowname "$win" 2>/dev/null)" in *"(still)") break ;; esac
          sleep 0.2
        done
        case "$(xdotool getwindowname "$win" 2>/dev/null)" in
          *"(still)") ;;
          *) echo "run: $program did not hold still within two minutes" >&2; exit 1 ;;
        esac
        shot "rotation-all-ratios"
        ;;
      *) shot "rotation-all-ratios" 8 ;;
    esac
    quit_keys=(q)
    ;;
esac
timeout 5 xdotool key --clearmodifiers "${quit_keys[@]}" || true
# Ten seconds to quit (Wine needs a few), then the program is ended.
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "run: $program did not quit after ${quit_keys[*]}; ending it" >&2
  kill "$pid" 2>/dev/null || true
  sleep 1
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  trap - EXIT
  if [ -n "$wine_prefix" ]; then timeout 30 wineserver -k 2>/dev/null || true; fi
  exit 1
fi
status=0
wait "$pid" 2>/dev/null || status=$?
trap - EXIT
# Wine's own processes of the private prefix end before its X server does,
# so they do not report the lost connection.
if [ -n "$wine_prefix" ]; then timeout 30 wineserver -k 2>/dev/null || true; fi
echo "run: $program quit with status $status; screenshots in $shots"
exit "$status"
