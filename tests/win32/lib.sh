# Shared by the Win32 script tests, sourced after they are inside Xvfb:
# a private copy of the test run's Wine prefix with its own wineserver, so
# that the keyboard focus and the foreground window are this test's alone
# (one wineserver's desktop has one of each, whatever the X display).
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
WIN32_TEST_PREFIX=$(mktemp -d "${ORBELUNE_WINEPREFIX:?}.private.XXXXXX")
if ! "$(dirname "${BASH_SOURCE[0]}")/../support/wine-prefix.sh" "$ORBELUNE_WINEPREFIX" "$WIN32_TEST_PREFIX"; then
  rm -rf "$WIN32_TEST_PREFIX"
  echo "FAIL: no private Wine prefix" >&2
  exit 1
fi
export WINEPREFIX=$WIN32_TEST_PREFIX
win32_test_cleanup() {
  [ -d "$WIN32_TEST_PREFIX" ] || return 0
  wineserver -k 2>/dev/null || true
  rm -rf "$WIN32_TEST_PREFIX"
}

# win32_start_probe PROBE.exe LOG WORD: starts the probe under Wine, its
# output in LOG, and waits until it has printed a line starting with WORD
# and shown its window; sets probe_pid and probe_win. The caller defines
# fail().
win32_start_probe() {
  local probe=$1 log=$2 word=$3
  : >"$log"
  wine "$probe" >"$log" 2>/dev/null &
  probe_pid=$!
  trap 'kill $probe_pid 2>/dev/null; win32_test_cleanup' EXIT
  probe_win=""
  for _ in $(seq 1 300); do
    grep -q "^$word" "$log" &&
      probe_win=$(xdotool search --onlyvisible --classname "$(basename "$probe")" 2>/dev/null | head -n1)
    [ -n "$probe_win" ] && break
    sleep 0.1
  done
  [ -n "$probe_win" ] || fail "no window"
}

# win32_wait_keyboard KEY LINE: keys go where the focus is; focuses the
# probe's window and types KEY until the probe's log shows LINE (a regular
# expression matched against whole lines) after the typing.
win32_wait_keyboard() {
  local key=$1 line=$2 log=$3 from
  for _ in $(seq 1 20); do
    from=$(wc -l <"$log")
    xdotool windowfocus "$probe_win" 2>/dev/null
    xdotool key "$key"
    sleep 0.4
    tail -n +"$((from + 1))" "$log" | tr -d '\r' | grep -qx "$line" && return 0
  done
  fail "the window never got the keyboard"
}

# win32_quit_probe: q ends the probe with status 0.
win32_quit_probe() {
  xdotool key q
  for _ in $(seq 1 100); do
    kill -0 $probe_pid 2>/dev/null || break
    sleep 0.1
  done
  kill -0 $probe_pid 2>/dev/null && fail "still running after q"
  wait $probe_pid
  local status=$?
  [ $status -eq 0 ] || fail "status $status after q"
}

# win32_read_box READER CAPTION CWD PROGRAM [ARGS...]: starts PROGRAM under
# Wine in CWD, reads its box captioned CAPTION with READER
# (msgbox_reader.exe), which also closes it, and gives the program 30 s to
# end. Sets box_out (the reader's lines) and box_status (the exit status, or
# "running" when the program had to be killed).
win32_read_box() {
  local reader=$1 caption=$2 cwd=$3
  shift 3
  (cd "$cwd" && exec wine "$@") &
  local pid=$!
  box_out=$(wine "$reader" "$caption" 40 | tr -d '\r')
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
    box_status=running
    return
  fi
  wait "$pid"
  box_status=$?
}
