#!/bin/bash
# Drives the chrome demonstration program as a user would: toolbar
# accelerators typed with xdotool, the dialog, message boxes, the choosers,
# printing to a PDF file, the clipboard against xclip, a drag from a second
# X client and a scroll bar click. The program writes one line per callback;
# each step waits for its line. Screenshots go to the run folder.
#   demo_test.sh DEMO DRAG_SOURCE
set -u
demo=$1
source=$2
out="${ORBELUNE_BINARY_DIR:-$PWD}/tests/gtk/chrome/demo-run"
rm -rf "$out"
mkdir -p "$out/home/.local/share" "$out/files"
export HOME="$out/home"
# Only the file printer: no print server on a test machine.
echo 'gtk-print-backends = "file"' >"$out/gtkrc"
export GTK2_RC_FILES="$out/gtkrc"
touch "$out/files/notes.txt"
# The project's icon, which the demo puts on its Dialog button.
mkdir -p "$out/art"
cp "$(dirname "$0")/../../../art/Orbelune.ico" "$out/art/" 2>/dev/null || true
# In a sanitizer build: the toolkit's libraries keep their caches until the
# process ends, which the leak checker would report as the program's.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
cd "$out"
log="$out/log.txt"

fail() {
  echo "FAIL: $*" >&2
  echo "--- program output:" >&2
  cat "$log" >&2
  import -window root "$out/failure.png" 2>/dev/null
  exit 1
}

"$demo" >"$log" 2>"$out/stderr.txt" &
pid=$!
trap 'kill $pid 2>/dev/null; kill $drag 2>/dev/null' EXIT
drag=""

# Waits until the log has a line matching the pattern (grep -E).
wait_log() {
  for _ in $(seq 1 400); do
    grep -qE "$1" "$log" && return 0
    kill -0 $pid 2>/dev/null || fail "the program ended while waiting for: $1"
    sleep 0.05
  done
  fail "no line matching: $1"
}

# Waits for a visible window whose title matches exactly.
wait_window() {
  for _ in $(seq 1 400); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

wait_gone() {
  for _ in $(seq 1 400); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
    sleep 0.05
  done
  fail "window still open: $1"
}

key() { xdotool key --clearmodifiers "$@"; }
shot() { import -window root "$out/$1.png"; }

wait_log '^ready$'
main=$(wait_window "Orbelune chrome demo") || fail "no main window"
xdotool windowfocus "$main"
sleep 0.3
shot start

# Toolbar accelerators: a toggle and a button that opens a tab.
key ctrl+g
wait_log '^grid on$'
key ctrl+shift+n
wait_log '^new tab Page 3$'
wait_log '^tab active another page$'
wait_log '^scroll set 0% 0%$'
# Save marks the current tab's title.
key ctrl+s
wait_log '^save$'
wait_log '^tab title Page 3 \(saved\)$'

# Clipboard, both ways, with xclip as the other client.
printf 'from the peer' | xclip -selection clipboard -i >/dev/null 2>&1
key ctrl+v
wait_log '^pasted 13 bytes: from the peer$'
key ctrl+c
wait_log '^copied 30 bytes$'
[ "$(xclip -selection clipboard -o)" = "pasted 13 bytes: from the peer" ] || fail "the peer did not get the copied text"

# The dialog: the name entry has the focus; the tabs are locked while the
# dialog is up; the last button (Shift+Tab from the entry comes round to
# it) hides and shows the list; Escape closes the dialog.
key ctrl+d
wait_log '^tabs locked$'
dlg=$(wait_window "Demo dialog") || fail "no dialog"
sleep 0.3
shot dialog
key ctrl+a
xdotool type --delay 30 demo
wait_log "^dialog: item 1 event edit value demo$"
key shift+Tab
sleep 0.2
key space
wait_log '^dialog: item 9 event click value -$'
wait_log '^shapes list hidden$'
sleep 0.3
shot dialog-without-list
key space
wait_log '^shapes list shown$'
key Escape
wait_log "^dialog closed: response 0 name 'demo' shape - colour - bold 0$"
wait_log '^tabs unlocked$'
wait_log '^dialog items 13: entry 4 text 17 list 0 combo 0 toggle 1 check 1; [0-9]+ edits; notes enabled$'

# Message boxes: Yes in the question, then OK in the information box.
key ctrl+g
wait_log '^grid off$'
key ctrl+k
box=$(wait_window "Please confirm") || fail "no question box"
sleep 0.2
shot question
key alt+y
wait_log '^asked: yes$'
wait_log '^grid on$'
info=$(wait_window "Grid") || fail "no information box"
key Return
wait_gone "Grid"

# The error box behind Search.
key ctrl+f
wait_window "Search" >/dev/null || fail "no error box"
key Return
wait_log '^searched$'

# Open a file by typing its location, then Save As in the same folder.
key ctrl+o
wait_window "Open File" >/dev/null || fail "no open chooser"
sleep 0.3
key ctrl+l
xdotool type --delay 10 "$out/files/notes.txt"
key Return
wait_log "^open: $out/files/notes.txt$"
key ctrl+a
wait_window "Save File As" >/dev/null || fail "no save chooser"
sleep 0.3
shot save-as
key ctrl+a
xdotool type --delay 10 "saved.txt"
key Return
# The folder shown last was home: the location was typed, not browsed to.
wait_log "^save as: $out/home/saved.txt$"

# A font from the chooser; the journal is drawn in it from then on.
key ctrl+t
wait_window "Use Font" >/dev/null || fail "no font chooser"
sleep 0.3
key Return
wait_log '^font: .+'

# A long line in the journal, for the printed page.
long=$(printf 'a long pasted line%.0s ' $(seq 1 16))
printf '%s' "$long" | xclip -selection clipboard -i >/dev/null 2>&1
key ctrl+v
wait_log "^pasted ${#long} bytes: a long pasted line"

# Printing through the print dialog to the file printer.
key ctrl+p
pd=$(wait_window "Print") || fail "no print dialog"
sleep 1
# Pick the file printer, the first row of the printer list.
eval "$(xdotool getwindowgeometry --shell "$pd")"
xdotool mousemove --sync $((X + 80)) $((Y + 95)) click 1
sleep 1
shot print-dialog
key alt+p
wait_log '^print setup '
wait_log '^print page 1$'
wait_log '^printed$'
pdf=$(find "$out" -name '*.pdf' | head -n1)
[ -n "$pdf" ] || fail "no PDF written"
for _ in $(seq 1 100); do
  pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
  [ "$pages" = 2 ] && break
  sleep 0.1
done
[ "$pages" = 2 ] || fail "the PDF has '$pages' pages, not 2"
pdftotext "$pdf" - | grep -q 'Orbelune chrome demo, page 2' || fail "page 2 lacks its text"
# Every printed word stays inside the frame, 36 points in from the page
# rectangle's right edge.
right=$(sed -n 's/^print setup [0-9-]* [0-9-]* \([0-9-]*\) [0-9-]*$/\1/p' "$log" | tail -n1)
pdftotext -bbox "$pdf" "$out/words.html"
widest=$(sed -n 's/.*xMax="\([0-9.]*\)".*/\1/p' "$out/words.html" | sort -g | tail -n1)
awk -v w="$widest" -v r="$right" 'BEGIN { exit !(w <= r - 36) }' ||
  fail "a printed word ends at $widest, past the frame at $((right - 36))"
grep -q '>pasted<' "$out/words.html" || fail "the long line was not printed"

# A drop from another program: a file and a web address.
"$source" 1500 100 "file://$out/files/notes.txt" "http://example.invalid/page" &
drag=$!
src=$(wait_window "Drag source") || fail "no drag source"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$src")"
sx=$((X + WIDTH / 2))
sy=$((Y + HEIGHT / 2))
xdotool mousemove --sync $sx $sy mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove --sync $((sx - step * 80)) $((sy + step * 25))
  sleep 0.05
done
xdotool mousemove --sync 700 400
sleep 0.2
xdotool mousemove --sync 705 405
sleep 0.2
xdotool mouseup 1
wait_log "^drop file $out/files/notes.txt \\(file://$out/files/notes.txt\\)$"
wait_log '^drop http example.invalid/page \(http://example.invalid/page\)$'

# The vertical scroll bar, paged down with a click below its slider.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --sync $((X + WIDTH - 7)) $((Y + HEIGHT * 3 / 4)) click 1
wait_log '^scroll vertical '
# Both bars to their ends (the middle button puts the slider where it is
# pressed in the trough, the right button on an arrow goes to that end):
# the journal stays in the window.
xdotool mousemove --sync $((X + WIDTH - 7)) $((Y + HEIGHT - 40)) click 2
wait_log '^scroll vertical 100\.0$'
# The horizontal bar's right arrow, just left of the vertical bar, at a
# height found by trying (it sits above the status panes).
for y in $(seq $((Y + HEIGHT - 60)) 2 $((Y + HEIGHT - 10))); do
  xdotool mousemove --sync $((X + WIDTH - 26)) "$y" click 3
  sleep 0.05
  grep -qE '^scroll horizontal 100\.0$' "$log" && break
done
wait_log '^scroll horizontal 100\.0$'
sleep 0.5
import -window "$main" "$out/scrolled.png"
text=$(convert "$out/scrolled.png" -crop "${WIDTH}x$((HEIGHT / 2))+0+$((HEIGHT / 3))" +repage \
  -fuzz 12% -fill red -opaque 'rgb(26,26,77)' txt:- | grep -c '#FF0000' || true)
[ "$text" -gt 200 ] || fail "the journal left the window at 100% / 100% ($text text pixels)"
# A new tab starts at the top left: the bars are set back without a report.
key ctrl+n
wait_log '^new tab Page 4$'
wait_log '^scroll set 0% 0%$'
[ "$(grep -c '^scroll set 0% 0%$' "$log")" -ge 2 ] || fail "the bars were not set back for the new tab"
sleep 0.3
shot end

key ctrl+q
wait_log '^quit$'
for _ in $(seq 1 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
wait $pid
status=$?
[ $status = 0 ] || fail "the program ended with status $status"
trap - EXIT
kill $drag 2>/dev/null
echo "demo run passed; screenshots in $out"
