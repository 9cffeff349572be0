#!/bin/bash
# Drives the chrome demonstration program under Wine as a user would: a
# tool bar button clicked, accelerators typed, the dialog filled in with
# keys and clicks, message boxes answered, the file and font dialogs used,
# tabs closed with the close button and picked with the mouse, the scroll
# bars dragged. The program writes one line per callback; each step waits
# for its line. Screenshots go to the run folder.
#   demo_test.sh DEMO.exe BLITRA.dll WIN_FIND.exe
set -u
here=$(cd "$(dirname "$0")" && pwd)
support="$here/../../support"
if [ -z "${ORBELUNE_WINE_DISPLAY_READY:-}" ]; then
  export ORBELUNE_WINE_DISPLAY_READY=1
  exec "$support/xvfb-run.sh" "$0" "$@"
fi
export WINEPREFIX=${ORBELUNE_WINEPREFIX:-$PWD/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}
"$support/wine-prefix.sh" "$WINEPREFIX" || exit 1

out="${ORBELUNE_BINARY_DIR:-$PWD}/tests/win32/chrome/demo-run"
rm -rf "$out"
mkdir -p "$out/files"
# The program and blitra.dll side by side, as installed.
cp "$1" "$out/orbelune-chrome-demo.exe"
cp "$2" "$out/blitra.dll"
finder=$3
touch "$out/files/notes.txt"
winpath=$(winepath -w "$out/files/notes.txt" 2>/dev/null)
cd "$out"
log="$out/log.txt"

shot() { import -window root "$out/$1.png" 2>/dev/null; }
fail() {
  echo "FAIL: $*" >&2
  echo "--- program output:" >&2
  cat "$log" >&2
  shot failure
  exit 1
}

wine ./orbelune-chrome-demo.exe >"$log" 2>"$out/stderr.txt" &
pid=$!
# Only this program is stopped: other tests share the Wine server.
trap 'kill $pid 2>/dev/null' EXIT

wait_log() {
  for _ in $(seq 1 400); do
    # The program writes Windows line ends.
    tr -d '\r' <"$log" | grep -qE "$1" && return 0
    kill -0 $pid 2>/dev/null || fail "the program ended while waiting for: $1"
    sleep 0.05
  done
  fail "no line matching: $1"
}

# Screen rectangle "left top right bottom" of a window or of its child
# (win_find.exe's arguments), waiting for it.
rect() {
  for _ in $(seq 1 200); do
    r=$(wine "$finder" orbelune-chrome-demo.exe "$@" 2>/dev/null | tr -d '\r')
    [ -n "$r" ] && { echo "$r"; return 0; }
    sleep 0.05
  done
  return 1
}
gone() {
  for _ in $(seq 1 200); do
    wine "$finder" orbelune-chrome-demo.exe "$1" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  fail "window still open: $1"
}
# Clicks at a point given as fractions of a rectangle.
click_in() {
  read -r l t r b <<<"$1"
  xdotool mousemove --sync $((l + (r - l) * $2 / 100)) $((t + (b - t) * $3 / 100)) click 1
}
key() { xdotool key --clearmodifiers "$@"; }

wait_log '^ready$'
main=$(rect "Orbelune chrome demo") || fail "no main window"
sleep 0.5
shot start

# The first tool bar button, clicked: Open, with a file name typed in.
bar=$(rect "Orbelune chrome demo" ToolbarWindow32) || fail "no tool bar"
read -r l t r b <<<"$bar"
xdotool mousemove --sync $((l + 14)) $((t + (b - t) / 2)) click 1
rect "Open" >/dev/null || fail "no open dialog"
sleep 0.5
shot open
xdotool type --delay 10 "$winpath"
key Return
wait_log "^open: .*notes.txt$"
gone "Open"

# Accelerators: the toggle, and a button that opens a tab.
key ctrl+g
wait_log '^grid on$'
key ctrl+n
wait_log '^new tab Page 3$'
wait_log '^tab active another page$'

# The dialog: type into the name entry (it has the focus), pick a list
# row, press the toggle and the check box, choose a colour, then OK.
key ctrl+d
dlg=$(rect "Demo dialog") || fail "no dialog"
sleep 0.5
shot dialog
key End
xdotool type --delay 30 " demo"
wait_log "^dialog: item 1 event edit value unit circle demo$"
lv=$(rect "Demo dialog" SysListView32) || fail "no list"
click_in "$lv" 30 50
wait_log "^dialog: item 3 event click value [346]$"
click_in "$(rect "Demo dialog" =Bold)" 50 50
wait_log "^dialog: item 5 event click value 1$"
click_in "$(rect "Demo dialog" =Notes)" 50 50
wait_log "^dialog: item 6 event click value 0$"
click_in "$(rect "Demo dialog" ComboBox)" 50 50
sleep 0.3
key Down Return
wait_log "^dialog: item 4 event click value (Green|Red|Blue)$"
shot dialog-filled
click_in "$(rect "Demo dialog" =OK)" 50 50
wait_log "^dialog closed: response 77 name 'unit circle demo' shape [346] colour (Green|Red|Blue) bold 1$"
gone "Demo dialog"

# Message boxes: No to the question, then OK in the information box.
key ctrl+k
rect "Please confirm" >/dev/null || fail "no question box"
sleep 0.3
shot question
key n
wait_log '^asked: no$'
# The program sets the toggle itself: that reports nothing.
rect "Grid" >/dev/null || fail "no information box"
key Return
gone "Grid"

# The error box behind Search.
key ctrl+f
rect "Search" >/dev/null || fail "no error box"
key Return
wait_log '^searched$'

# Save As, a name typed into the dialog.
key ctrl+a
rect "Save As" >/dev/null || fail "no save dialog"
sleep 0.3
xdotool type --delay 10 "saved.txt"
key Return
wait_log '^save as: .*saved.txt$'

# A font from the font dialog, as it opens.
key ctrl+t
rect "Font" >/dev/null || fail "no font dialog"
sleep 0.3
shot font
key Return
wait_log '^font: .+ [0-9]+$'

# The print dialog, cancelled: ontoolbar follows as on the GTK layer.
key ctrl+p
rect "Print" >/dev/null || fail "no print dialog"
sleep 0.3
key Escape
wait_log '^printed$'

# Tabs: the close button asks; Yes closes Page 3 and Notes becomes current.
close=$(rect "Orbelune chrome demo" tabClassButton) || fail "no close button"
click_in "$close" 50 50
rect "Close tab" >/dev/null || fail "no close question"
key y
wait_log '^tab close allowed$'
wait_log '^tab active Notes$'
# The first tab, picked with the mouse, refuses to close.
tabs=$(rect "Orbelune chrome demo" SysTabControl32) || fail "no tab strip"
read -r l t r b <<<"$tabs"
xdotool mousemove --sync $((l + 12)) $((t + (b - t) / 2)) click 1
wait_log '^tab active Sketch$'
click_in "$close" 50 50
wait_log '^tab close refused$'

# The scroll bars: each thumb dragged to about the middle.
area=$(rect "Orbelune chrome demo" ChildClass) || fail "no drawing area"
read -r l t r b <<<"$area"
arrow=17
xdotool mousemove --sync $((r - 8)) $((t + arrow + 6)) mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove --sync $((r - 8)) $((t + arrow + 6 + (b - t) * step / 10))
  sleep 0.05
done
xdotool mouseup 1
wait_log '^scroll vertical [0-9.]+$'
xdotool mousemove --sync $((l + arrow + 6)) $((b - 8)) mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove --sync $((l + arrow + 6 + (r - l) * step / 10)) $((b - 8))
  sleep 0.05
done
xdotool mouseup 1
wait_log '^scroll horizontal [0-9.]+$'
sleep 0.3
shot end

key ctrl+q
wait_log '^quit$'
for _ in $(seq 1 200); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
kill -0 $pid 2>/dev/null && fail "the program did not end"
wait $pid
status=$?
[ $status -eq 0 ] || fail "exit status $status"
trap - EXIT
echo "demo driven to the end"
