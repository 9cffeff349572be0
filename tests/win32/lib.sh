# Shared by the Wine test scripts (tests/win32, and the end-to-end and
# example tests of the Windows programs), sourced once the script has read
# its arguments:
#  - the script runs again on a private Xvfb unless it is on one already;
#  - it gets a private copy of the test run's Wine prefix with a wineserver
#    of its own, so that the keyboard focus, the foreground window and the
#    desktop are this test's alone (one wineserver's desktop has one of
#    each, whatever the X display); the server's sockets and lock live in
#    the copy too;
#  - at exit the programs it started are stopped, its server is ended and
#    waited for while the display is still there (Wine's processes report
#    "X connection broken" otherwise), and the copy goes.
# Wine reports its errors (only those, unless WINEDEBUG says otherwise) on
# each program's standard error.
win32_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "${ORBELUNE_WINE_DISPLAY_READY:-}" ]; then
  exec "$win32_lib_dir/../support/xvfb-run.sh" "$0" "$@"
fi
export WINEDEBUG=${WINEDEBUG:--all,err+all}
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
WIN32_TEST_PREFIX=$(mktemp -d "${ORBELUNE_WINEPREFIX:?}.private.XXXXXX")
if ! "$win32_lib_dir/../support/wine-prefix.sh" "$ORBELUNE_WINEPREFIX" "$WIN32_TEST_PREFIX"; then
  rm -rf "$WIN32_TEST_PREFIX"
  echo "FAIL: no private Wine prefix" >&2
  exit 1
fi
export WINEPREFIX=$WIN32_TEST_PREFIX
# Where this server keeps its socket and lock (Debian's Wine: below TMPDIR),
# so that they go with the copy. Every wine and wineserver call of the test
# sees the same folder, or it would not find the server.
export TMPDIR=$WIN32_TEST_PREFIX/tmp
mkdir -p "$TMPDIR"
# Programs to stop before the server ends (win32_stop_at_exit PID).
win32_exit_pids=()
win32_stop_at_exit() { win32_exit_pids+=("$@"); }
win32_test_cleanup() {
  [ -d "$WIN32_TEST_PREFIX" ] || return 0
  local pid
  for pid in "${win32_exit_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$WIN32_TEST_PREFIX"
}
trap win32_test_cleanup EXIT
# The prefix's wineserver is started here, once, before any program: wine
# processes started together in a prefix with no server yet race to start
# one, and a loser can end before its program runs. `wineserver -p` returns
# once the server listens, and keeps it running until the cleanup ends it.
if ! wineserver -p 2>"$WIN32_TEST_PREFIX/wineserver.log"; then
  echo "FAIL: the private Wine prefix's wineserver did not start:" >&2
  cat "$WIN32_TEST_PREFIX/wineserver.log" >&2
  exit 1
fi
# One program holds the desktop until the cleanup. Otherwise the desktop
# closes a second after its last program ends, and a program that starts
# just then can open the closing desktop and attach to it only after its
# window manager (explorer.exe) has gone: it then has no desktop window,
# and its windows never show (under load, between two programs of a test
# that runs several in turn). cmd.exe waits for commands that never come;
# its prompt shows once it has attached.
mkfifo "$WIN32_TEST_PREFIX/keeper.fifo"
wine cmd.exe /k 0<>"$WIN32_TEST_PREFIX/keeper.fifo" >"$WIN32_TEST_PREFIX/keeper.out" 2>&1 &
win32_stop_at_exit $!
for _ in $(seq 1 600); do
  [ -s "$WIN32_TEST_PREFIX/keeper.out" ] && break
  sleep 0.05
done
if ! [ -s "$WIN32_TEST_PREFIX/keeper.out" ]; then
  echo "FAIL: the program holding the private prefix's desktop did not start" >&2
  exit 1
fi

# win32_time: the wall clock to the millisecond, for the steps of a report.
win32_time() { date +%T.%3N; }

# win32_state: what a failure report needs beyond the test's own lines:
# the prefix's processes (its wineserver among them) and the X server's
# windows.
win32_state() {
  echo "     processes of the private prefix at $(win32_time):"
  local p pids=()
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WIN32_TEST_PREFIX" && pids+=("${p#/proc/}")
  done
  if [ ${#pids[@]} -gt 0 ]; then
    ps -o pid,ppid,stat,etime,args -p "$(IFS=,; echo "${pids[*]}")" | sed 's/^/       /'
  else
    echo "       none (no wineserver either)"
  fi
  echo "     X windows on $DISPLAY:"
  xwininfo -root -tree 2>&1 | grep -E '^ +0x' | sed 's/^ */       /' | head -n 30
}

# win32_start_probe PROBE.exe LOG WORD: starts the probe under Wine, its
# output in LOG (Wine's and the probe's errors in LOG.stderr), and waits
# until it has printed a line starting with WORD and shown its window; sets
# probe_pid and probe_win. The caller defines fail().
win32_start_probe() {
  local probe=$1 log=$2 word=$3
  : >"$log"
  wine "$probe" >"$log" 2>"$log.stderr" &
  probe_pid=$!
  win32_stop_at_exit $probe_pid
  probe_win=""
  for _ in $(seq 1 300); do
    grep -q "^$word" "$log" &&
      probe_win=$(xdotool search --onlyvisible --classname "$(basename "$probe")" 2>/dev/null | head -n1)
    [ -n "$probe_win" ] && break
    sleep 0.1
  done
  [ -n "$probe_win" ] || fail "no window"
}

# win32_probe_report LOG: for a failure message, the probe's last lines,
# its and Wine's errors, and the state of the prefix and the display.
win32_probe_report() {
  echo "--- what the probe got:"
  tr -d '\r' <"$1" | tail -n 40
  if [ -s "$1.stderr" ]; then
    echo "--- the probe's and Wine's errors:"
    tr -d '\r' <"$1.stderr" | tail -n 40
  fi
  win32_state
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
# "running" when the program had to be killed) and box_report (for a
# failure message: the steps with their times, the program's output, what
# the program, the reader and Wine wrote to stderr, and the state of the
# prefix and the display when no box was found or the program still ran).
win32_read_box() {
  local reader=$1 caption=$2 cwd=$3
  shift 3
  local files=$WIN32_TEST_PREFIX/read-box started read ended
  started=$(win32_time)
  (cd "$cwd" && exec wine "$@") >"$files.program.out" 2>"$files.program.err" &
  local pid=$!
  box_out=$(wine "$reader" "$caption" 40 2>"$files.reader.err" | tr -d '\r')
  read=$(win32_time)
  local state=""
  grep -q '^caption: ' <<<"$box_out" || state=$(win32_state)
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    [ -n "$state" ] || state=$(win32_state)
    kill "$pid"
    wait "$pid" 2>/dev/null
    box_status=running
  else
    wait "$pid"
    box_status=$?
  fi
  ended=$(win32_time)
  box_report=$(
    echo "     started $started, reader done $read, program done $ended (status $box_status)"
    local name
    for name in program.out program.err reader.err; do
      [ -s "$files.$name" ] || continue
      echo "     $name:"
      tr -d '\r' <"$files.$name" | sed 's/^/       /'
    done
    [ -z "$state" ] || echo "$state"
  )
}

# win32_print_box: the reader's lines and the report of the last
# win32_read_box, for a failure message.
win32_print_box() {
  sed 's/^/       /' <<<"$box_out"
  echo "$box_report"
}
