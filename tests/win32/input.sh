#!/bin/bash
# Real X input through Wine into the Win32 layer: input_probe.exe prints its
# callbacks; xdotool moves, clicks, scrolls and types like a user.
#   input.sh PROBE.exe
set -u
probe=$1
. "$(dirname "$0")/lib.sh"
out=${ORBELUNE_BINARY_DIR:-$PWD}/input-probe.log
# é on a key of its own (one the keymap leaves without symbols, and that
# Wine knows by its scan code) before Wine reads the keyboard. Otherwise xdotool
# binds it to a spare keycode for the moment of the press and takes it back
# at once; a program that reads the event later (Wine under load) finds the
# keycode without a symbol, and the character is lost.
keymap=$(mktemp)
xkbcomp -xkb "$DISPLAY" "$keymap" 2>/dev/null &&
  sed -i '/^xkb_symbols/a\    key <AB11> { [ eacute, Eacute ] };' "$keymap" &&
  xkbcomp -w 0 "$keymap" "$DISPLAY" 2>/dev/null
rm -f "$keymap"
fail() {
  echo "FAIL: $*"
  win32_probe_report "$out"
  exit 1
}
win32_start_probe "$probe" "$out" ready
win=$probe_win
xdotool windowfocus "$win" 2>/dev/null
sleep 0.5
mark() { wc -l <"$out"; }
# expect FROM LINE...: every line appears, in order, after line FROM.
expect() {
  local from=$1
  shift
  for _ in $(seq 1 50); do
    if tail -n +"$((from + 1))" "$out" | tr -d '\r' | awk -v want="$(printf '%s\n' "$@")" '
        BEGIN { n = split(want, w, "\n"); i = 1 }
        i <= n && $0 == w[i] { i++ }
        END { exit i <= n }'; then
      return 0
    fi
    sleep 0.1
  done
  fail "expected, in order: $*"
}

win32_wait_keyboard x "key 120" "$out"

m=$(mark)
xdotool mousemove --window "$win" 100 50
expect "$m" "mouse 100 50 0"
read -r _ w h < <(grep '^ready' "$out" | tr -d '\r')
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$w $h" = "$WIDTH $HEIGHT" ] || fail "ongui_begin saw a drawing area of $w x $h in a window of $WIDTH x $HEIGHT"
m=$(mark)
xdotool mousedown 1
xdotool mousemove --window "$win" 120 60
expect "$m" "mouse 100 50 32" "mouse 120 60 32"
# Left button and Ctrl held: not exactly MK_LBUTTON, so a plain move.
m=$(mark)
xdotool keydown Control_L
expect "$m" "skey 20 1"
xdotool mousemove --window "$win" 130 70
expect "$m" "mouse 130 70 0"
xdotool keyup Control_L
expect "$m" "skey 20 1" "mouse 130 70 0" "skey 20 0"
m=$(mark)
xdotool mouseup 1
expect "$m" "mouse 130 70 33"
# The wheel reports where the pointer is, in drawing-area coordinates,
# once per step.
m=$(mark)
xdotool mousemove --window "$win" 200 150 click 4 click 5
expect "$m" "mouse 200 150 36" "mouse 200 150 37"
sleep 0.3
[ "$(tail -n +"$((m + 1))" "$out" | grep -c ' 3[67]')" -eq 2 ] || fail "each wheel step once"
# Left of and above the drawing area a dragged pointer is negative.
m=$(mark)
xdotool mousemove --window "$win" 10 10 mousedown 1
xdotool mousemove $((X - 3)) $((Y - 2))
xdotool mouseup 1
expect "$m" "mouse 10 10 32" "mouse -3 -2 32" "mouse -3 -2 33"

# Special keys, pressed and released; characters through WM_CHAR.
m=$(mark)
xdotool key Shift_L Up Down Left Right Prior Next Home End Insert Delete
expect "$m" "skey 19 1" "skey 19 0" "skey 3 1" "skey 3 0" "skey 4 1" "skey 5 1" "skey 6 1" "skey 7 1" \
  "skey 8 1" "skey 9 1" "skey 10 1" "skey 11 1" "skey 12 1" "skey 12 0"
m=$(mark)
xdotool key BackSpace Tab Escape Super_L
expect "$m" "skey 13 1" "key 8" "skey 13 0" "skey 17 1" "key 9" "skey 16 1" "key 27" "skey 22 1" "skey 22 0"
m=$(mark)
xdotool key a eacute Return
expect "$m" "key 97" "key 233" "key 13"
m=$(mark)
xdotool type "Zz"
expect "$m" "skey 19 1" "key 90" "skey 19 0" "key 122"

win32_quit_probe
grep -q '^destroyed' "$out" || fail "platform_app_destroy not called"
echo "input ok"
