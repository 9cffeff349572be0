#!/bin/bash
# Letters of other alphabets typed into the real program (unitcircle-gtk,
# or unitcircle-win.exe under Wine) do nothing, although the low eight bits
# of ő, ű and ё are Q and q, of Ř X, of а 0 and of ı 1: the program keeps
# running with its constructions as they were, and q still ends it.
#   other_letters.sh PROGRAM    (on the test's own X server)
set -eu
program=$1
E2E_CASE=other-letters
. "$(dirname "$0")/lib.sh"

# The letters on keys of their own (ones the keymap leaves without symbols,
# and that Wine knows by their scan codes), before the program reads the
# keyboard: a keycode that xdotool binds only for the moment of the press is
# without its symbol again when Wine, under load, reads the event.
mkdir -p "${ORBELUNE_BINARY_DIR:-$PWD}/e2e-scratch"
keymap=$(mktemp "${ORBELUNE_BINARY_DIR:-$PWD}/e2e-scratch/other-letters.XXXXXX.xkb")
xkbcomp -xkb "$DISPLAY" "$keymap" 2>/dev/null || fail "cannot read the keymap"
sed -i '/^xkb_symbols/a\    key <AB11> { [ odoubleacute, udoubleacute ] };\n    key <AE13> { [ Cyrillic_io, Rcaron ] };\n    key <JPCM> { [ Cyrillic_a, idotless ] };' "$keymap"
xkbcomp -w 0 "$keymap" "$DISPLAY" 2>/dev/null || fail "cannot set the keymap"
xkbcomp -xkb "$DISPLAY" "$keymap" 2>/dev/null || fail "cannot read the keymap back"
for sym in odoubleacute udoubleacute Cyrillic_io Rcaron Cyrillic_a idotless; do
  grep -q -w "$sym" "$keymap" || fail "$sym is on no key"
done
rm -f "$keymap"

start "$program"
wait_for 60 has red $((CX + 40)) $((CY - 2)) 5 6 || fail "no first picture"
pointer 20 150
wait_for 20 has green $((CX - 2)) $((CY - 40)) 6 5 || fail "P did not follow the pointer to 20 degrees"

# а and ı first (all constructions off, the cosine off), then the quitting
# ones; 2 after them hides the sine, so once the sine is gone every letter
# before it has been handled.
keys Cyrillic_a idotless odoubleacute udoubleacute Cyrillic_io Rcaron 2
running() { kill -0 "$E2E_PID" 2>/dev/null || fail "a letter of another alphabet ended the program"; }
sine_gone() { running && lacks green $((CX - 2)) $((CY - 40)) 6 5; }
wait_for 30 sine_gone || fail "2, typed after the letters, did not hide the sine"
running
has red $((CX + 40)) $((CY - 2)) 5 6 || fail "a letter of another alphabet hid the cosine"
shot after-letters
quit_with q
echo "ok: $E2E_CASE"
