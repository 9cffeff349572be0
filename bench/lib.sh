# What the frame benchmarks share (sourced).

# start_rotating PROGRAM OUTPUT: starts the program in the background, its
# output into the file OUTPUT, waits for its window, points at it and
# switches all six ratios and rotation on (keys * and r). Sets pid and win;
# prints error=no window and fails when no window comes up.
start_rotating() {
  "$1" >"$2" &
  pid=$!
  win=""
  for _ in $(seq 1 300); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "error=no window"; kill "$pid"; return 1; }
  xdotool mousemove --window "$win" 1000 300
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  xdotool key asterisk r
}

# await_end PID: waits up to two minutes for the process to end; when it
# does not, ends it and prints error=timed out.
await_end() {
  for _ in $(seq 1 1200); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  kill "$1" 2>/dev/null
  echo "error=timed out"
}
