# Helpers for the end-to-end tests: start a program on the test's own X
# server, wait for conditions with timeouts, read pixels of its window and
# classify their colours. Sourced by the test scripts.

E2E_SHOTS="${ORBELUNE_BINARY_DIR:-.}/e2e-shots"
# In sanitizer builds: fontconfig's process-wide caches are not leaks of ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
mkdir -p "$E2E_SHOTS"

fail() {
  echo "FAIL (${E2E_CASE:-e2e} after ${SECONDS} s): $*" >&2
  if [ -n "${E2E_PID:-}" ]; then
    kill -0 "$E2E_PID" 2>/dev/null && echo "  the program is still running" >&2 || echo "  the program has ended" >&2
  fi
  [ -n "${E2E_WIN:-}" ] && shot "failure" || true
  exit 1
}

# start PROGRAM: runs it from the source root (so its icon is found), or
# from E2E_CWD when set, and waits for its window; sets E2E_PID, E2E_WIN,
# W, H, CX, CY. With E2E_STDERR set, the program's errors go to that file.
start() {
  case "$1" in *.exe)
    start_wine "$1"
    return
    ;;
  esac
  (
    cd "${E2E_CWD:-${ORBELUNE_SOURCE_DIR:-.}}"
    [ -z "${E2E_STDERR:-}" ] || exec 2>"$E2E_STDERR"
    exec "$1"
  ) &
  E2E_PID=$!
  E2E_WIN=""
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    E2E_WIN=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | head -n1 || true)
    [ -n "$E2E_WIN" ] && break
    kill -0 "$E2E_PID" 2>/dev/null || fail "$1 ended before showing a window"
    sleep 0.1
  done
  [ -n "$E2E_WIN" ] || fail "no window from $1"
  eval "$(xdotool getwindowgeometry --shell "$E2E_WIN")"
  W=$WIDTH H=$HEIGHT CX=$((WIDTH / 2)) CY=$((HEIGHT / 2))
  # No window manager: give the window the keyboard focus ourselves.
  xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || xdotool windowfocus "$E2E_WIN"
  trap 'kill "$E2E_PID" 2>/dev/null || true' EXIT
}

# start_wine PROGRAM.exe: the same for a Windows program under Wine, in a
# copy of the test run's prefix with a wineserver of its own (the focus is
# the test's alone). E2E_PID is wine's process, which ends with the
# program's status; the window is the program's largest visible one.
start_wine() {
  . "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../win32/lib.sh"
  (
    cd "${E2E_CWD:-${ORBELUNE_SOURCE_DIR:-.}}"
    [ -z "${E2E_STDERR:-}" ] || exec 2>"$E2E_STDERR"
    exec wine "$1"
  ) &
  E2E_PID=$!
  E2E_WIN=""
  local cls deadline=$((SECONDS + 60))
  cls=$(basename "$1")
  while [ $SECONDS -lt $deadline ]; do
    local best=0 id
    for id in $(xdotool search --onlyvisible --classname "$cls" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
      if [ $((WIDTH * HEIGHT)) -gt $best ] && [ "$WIDTH" -gt 100 ]; then
        best=$((WIDTH * HEIGHT))
        E2E_WIN=$id
      fi
    done
    [ -n "$E2E_WIN" ] && break
    kill -0 "$E2E_PID" 2>/dev/null || fail "$1 ended before showing a window"
    sleep 0.2
  done
  [ -n "$E2E_WIN" ] || fail "no window from $1"
  eval "$(xdotool getwindowgeometry --shell "$E2E_WIN")"
  W=$WIDTH H=$HEIGHT CX=$((WIDTH / 2)) CY=$((HEIGHT / 2))
  xdotool windowfocus "$E2E_WIN" 2>/dev/null || true
  trap 'kill "$E2E_PID" 2>/dev/null || true; win32_test_cleanup' EXIT
}

# Keys through the X test extension, to the focused window.
keys() {
  xdotool windowfocus "$E2E_WIN" 2>/dev/null || true
  xdotool key "$@"
}

# Pointer at angle DEG, R pixels from the centre of the drawing area.
point_at() {
  awk -v cx=$CX -v cy=$CY -v d="$1" -v r="$2" \
    'BEGIN { a = d * atan2(0, -1) / 180; printf "%d %d", cx + r * cos(a), cy - r * sin(a) }'
}
pointer() { xdotool mousemove --window "$E2E_WIN" $(point_at "$1" "$2"); }

# Pixels of a WxH box at (X, Y) of the window as "r g b" lines, 8 bits.
# Time-limited: given a window that has gone, import waits for a click.
pixels() {
  timeout 20 import -window "$E2E_WIN" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p'
}

# How many pixels of the box have colour class KIND: red, green, blue, olive.
count_kind() {
  local kind=$1
  shift
  pixels "$@" | awk -v k="$kind" '
    { r = $1; g = $2; b = $3 }
    k == "red"   && r - g > 40 && r - b > 40 { n++ }
    k == "green" && g - r > 40 && g - b > 40 { n++ }
    k == "blue"  && b - r > 60 && b - g > 60 { n++ }
    k == "olive" && r - b > 40 && g - b > 40 && (r - g < 30 && g - r < 30) { n++ }
    END { print n + 0 }'
}

# wait_for SECONDS COMMAND...: until the command succeeds or time is up.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  while [ $SECONDS -lt $deadline ]; do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
has() { [ "$(count_kind "$@")" -gt 0 ]; }
lacks() { [ "$(count_kind "$@")" -eq 0 ]; }

shot() { import -window root "$E2E_SHOTS/${E2E_CASE:-e2e}-$1.png" 2>/dev/null || true; }

# capture_area NAME X Y W H: the window's box as raw RGB in
# E2E_SHOTS/CASE-NAME.rgb (for exact comparisons) and as NAME.png.
capture_area() {
  local base="$E2E_SHOTS/${E2E_CASE:-e2e}-$1"
  timeout 20 import -window "$E2E_WIN" -crop "$4x$5+$2+$3" +repage -depth 8 "rgb:$base.rgb" 2>/dev/null || return 1
  convert -size "$4x$5" -depth 8 "rgb:$base.rgb" "$base.png" 2>/dev/null || true
}

# quit_with KEY: the key ends the program with status 0.
quit_with() {
  keys "$1" || true
  local deadline=$((SECONDS + 60))
  while kill -0 "$E2E_PID" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  kill -0 "$E2E_PID" 2>/dev/null && fail "$1 did not end the program"
  local status=0
  wait "$E2E_PID" || status=$?
  trap - EXIT
  if declare -F win32_test_cleanup >/dev/null; then win32_test_cleanup; fi
  [ "$status" -eq 0 ] || fail "$1 ended the program with status $status"
  if [ -n "${E2E_STDERR:-}" ] && grep -q -E 'ignoring exception|[Uu]nhandled exception' "$E2E_STDERR"; then
    cat "$E2E_STDERR" >&2
    fail "the program raised an exception on its way out"
  fi
}
