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
# The prefix's wineserver is started here, once, before any program: wine
# processes started together in a prefix with no server yet race to start
# one, and a loser can end before its program runs. `wineserver -p` returns
# once the server listens, and keeps it running until the cleanup ends it.
if ! wineserver -p 2>"$WIN32_TEST_PREFIX/wineserver.log"; then
  echo "FAIL: the private Wine prefix's wineserver did not start:" >&2
  cat "$WIN32_TEST_PREFIX/wineserver.log" >&2
  wineserver -k 2>/dev/null
  rm -rf "$WIN32_TEST_PREFIX"
  exit 1
fi
win32_test_cleanup() {
  [ -d "$WIN32_TEST_PREFIX" ] || return 0
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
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
# end. Sets box_out (the reader's lines), box_status (the exit status, or
# "running" when the program had to be killed) and box_errors (what the
# program, the reader and Wine wrote to stderr).
win32_read_box() {
  local reader=$1 caption=$2 cwd=$3
  shift 3
  local errors=$WIN32_TEST_PREFIX/read-box.stderr
  : >"$errors"
  (cd "$cwd" && exec wine "$@") 2>>"$errors" &
  local pid=$!
  box_out=$(wine "$reader" "$caption" 40 2>>"$errors" | tr -d '\r')
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
    box_status=running
  else
    wait "$pid"
    box_status=$?
  fi
  box_errors=$(tr -d '\r' <"$errors")
}

# win32_print_box: the reader's lines and the stderr of the last
# win32_read_box, indented, for a failure message.
win32_print_box() {
  sed 's/^/       /' <<<"$box_out"
  [ -z "$box_errors" ] || { echo "     stderr:"; sed 's/^/       /' <<<"$box_errors"; }
}
