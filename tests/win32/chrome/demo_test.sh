#!/bin/bash
# Drives the chrome demonstration program under Wine as a user would: the
# tool bar's buttons clicked (they have no accelerators on this layer), clicks
# beside them, the dialog filled in with keys and clicks, message boxes answered, the file and font dialogs used,
# tabs closed with the close button and picked with the mouse, the scroll
# bars dragged. The program writes one line per callback; each step waits
# for its line. Screenshots go to the run folder.
#   demo_test.sh DEMO.exe BLITRA.dll WIN_FIND.exe
set -u
. "$(dirname "$0")/../lib.sh"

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
  tr -d '\r' <"$log" >&2
  if [ -s "$out/stderr.txt" ]; then
    echo "--- the program's and Wine's errors:" >&2
    tr -d '\r' <"$out/stderr.txt" >&2
  fi
  win32_state >&2
  shot failure
  exit 1
}

# The texts the program draws, as the drawing-less blitra.dll records them.
drawn="$out/drawn.txt"
# The log exists before the program starts: the first wait reads it at once.
: >"$log"
ORBELUNE_DRAWN_TEXTS=$(winepath -w "$drawn" 2>/dev/null) wine ./orbelune-chrome-demo.exe >"$log" 2>"$out/stderr.txt" &
pid=$!
win32_stop_at_exit $pid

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
# l t r b: the screen rectangle of the tool bar's N-th button (from 0,
# separators counted).
button() {
  local at
  at=$(rect "Orbelune chrome demo" ToolbarWindow32 0 "#$1") || fail "no tool bar button $1"
  read -r l t r b <<<"$at"
}
# Clicks the tool bar's N-th button.
press() {
  button "$1"
  xdotool mousemove --sync $(((l + r) / 2)) $(((t + b) / 2)) click 1
}

wait_log '^ready$'
main=$(rect "Orbelune chrome demo") || fail "no main window"
sleep 0.5
shot start

# Clicks that hit no button do nothing: the empty tool bar right of the
# last button (Quit), the first separator, a press on Save released over
# the drawing area, and one released over Search. Then Save, clicked, is
# the first thing the program hears of.
button 14
empty="$((r + 40)) $(((t + b) / 2))"
button 7
separator="$(((l + r) / 2)) $(((t + b) / 2))"
button 4
search="$(((l + r) / 2)) $(((t + b) / 2))"
button 2
xdotool mousemove --sync $empty click 1
xdotool mousemove --sync $separator click 1
for away in "$(((l + r) / 2)) $((b + 200))" "$search"; do
  xdotool mousemove --sync $(((l + r) / 2)) $(((t + b) / 2)) mousedown 1
  sleep 0.2
  xdotool mousemove --sync $away
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
done
kill -0 $pid 2>/dev/null || fail "the program ended after a click that hit no button"
xdotool mousemove --sync $(((l + r) / 2)) $(((t + b) / 2)) click 1
wait_log '^save$'
[ "$(tr -d '\r' <"$log" | head -n2 | paste -sd' ')" = "ready save" ] ||
  fail "a click that hit no button reached the program"

# The first tool bar button, clicked: Open, with a file name typed in.
press 0
rect "Open" >/dev/null || fail "no open dialog"
sleep 0.5
shot open
xdotool type --delay 10 "$winpath"
key Return
wait_log "^open: .*notes.txt$"
gone "Open"

# In a narrow window the journal's lines are cut to the width they are
# measured to have, ending in "...": the long line of the file just opened.
xwin=$(xdotool search --onlyvisible --name '^Orbelune chrome demo$' | head -n1)
[ -n "$xwin" ] || fail "no X window for the main window"
eval "$(xdotool getwindowgeometry --shell "$xwin")"
xdotool windowsize "$xwin" 360 500
cut=""
for _ in $(seq 1 100); do
  cut=$(grep -m1 -E '^open: .*\.\.\.$' "$drawn")
  [ -n "$cut" ] && break
  sleep 0.1
done
[ -n "$cut" ] || fail "no journal line was cut to the window's width"
shot narrow
xdotool windowsize "$xwin" "$WIDTH" "$HEIGHT"
sleep 0.5

# The buttons have no accelerators on this layer: Control and a button's
# key goes to the drawing area as a character, the button stays as it is.
from=$(wc -l <"$log")
key ctrl+g
sleep 1
[ "$(wc -l <"$log")" -eq "$from" ] || fail "Control+g reached the program as more than a key"
# The toggle, and a button that opens a tab.
press 9
wait_log '^grid on$'
press 3
wait_log '^new tab Page 3$'
wait_log '^tab active another page$'

# The dialog: type into the name entry (it has the focus), pick a list
# row, press the toggle and the check box, choose a colour, then OK.
press 8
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
press 12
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
press 4
rect "Search" >/dev/null || fail "no error box"
key Return
wait_log '^searched$'

# Save As, a name typed into the dialog.
press 1
rect "Save As" >/dev/null || fail "no save dialog"
sleep 0.3
xdotool type --delay 10 "saved.txt"
key Return
wait_log '^save as: .*saved.txt$'

# A font from the font dialog, as it opens.
press 6
rect "Font" >/dev/null || fail "no font dialog"
sleep 0.3
shot font
key Return
wait_log '^font: chosen$'

# The print dialog, cancelled: ontoolbar follows as on the GTK layer.
press 5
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

press 14
wait_log '^quit$'
for _ in $(seq 1 200); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
kill -0 $pid 2>/dev/null && fail "the program did not end"
wait $pid
status=$?
[ $status -eq 0 ] || fail "exit status $status"
echo "demo driven to the end"
