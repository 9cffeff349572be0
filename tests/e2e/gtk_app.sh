#!/bin/bash
# The real unitcircle-gtk driven like a user: gtk_app.sh PROGRAM CASE.
# Positions are computed from the window's geometry: the centre (CX, CY),
# P limited to 0.7 of the smaller half-side, the cosine leg in dark red on
# the horizontal axis and the sine leg in dark green on the vertical one.
set -eu
program=$1
E2E_CASE=$2
. "$(dirname "$0")/lib.sh"

# The icon cases start the program in a scratch folder whose
# ./art/Orbelune.ico is something other than an icon file.
case "$E2E_CASE" in
  icon-*)
    E2E_CWD="${ORBELUNE_BINARY_DIR:-$PWD}/e2e-scratch/$E2E_CASE"
    E2E_STDERR=$E2E_CWD/stderr
    rm -rf "$E2E_CWD"
    mkdir -p "$E2E_CWD/art"
    case "$E2E_CASE" in
      icon-fifo) mkfifo "$E2E_CWD/art/Orbelune.ico" ;;
      icon-folder) mkdir "$E2E_CWD/art/Orbelune.ico" ;;
      icon-garbage) head -c 3000 /dev/urandom >"$E2E_CWD/art/Orbelune.ico" ;;
      icon-absent) ;;
    esac
    ;;
esac

# The Windows program's error stream is kept, so that a fault Wine only
# reports (an exception in a window procedure it ignores) fails the case.
case "$program" in
  *.exe)
    if [ -z "${E2E_STDERR:-}" ]; then
      mkdir -p "${ORBELUNE_BINARY_DIR:-$PWD}/e2e-scratch"
      E2E_STDERR="${ORBELUNE_BINARY_DIR:-$PWD}/e2e-scratch/$E2E_CASE.stderr"
      : >"$E2E_STDERR"
    fi
    ;;
esac

start "$program"
L=$(awk -v cx=$CX -v cy=$CY 'BEGIN { m = cx < cy ? cx : cy; printf "%d", m * 0.7 }')
# As a user would, act only once the first picture is on the screen (P at
# its starting angle, the cosine leg along the axis): a loaded machine can
# map the window well before the program has drawn into it.
wait_for 60 has red $((CX + 40)) $((CY - 2)) 5 6 || fail "no first picture"

# Leg probes: a strip across the horizontal axis at DX from the centre, a
# strip across the vertical axis at DY above it.
cos_leg_at() { count_kind red $((CX + $1 - 2)) $((CY - 2)) 5 6; }
sin_leg_above() { count_kind green $((CX - 2)) $((CY - $1 - 2)) 6 5; }
# The waves run left of the vertical axis: a column 40 pixels left of it.
wave_column() { count_kind "$1" $((CX - 40)) 0 3 "$H"; }

case "$E2E_CASE" in
  pointer)
    # Every program's window reads the same in a task bar.
    title=$(xdotool getwindowname "$E2E_WIN")
    [ "$title" = "Orbelune: Unit Circle" ] || fail "the window is titled '$title'"
    # Started from the source root, the program finds its icon.
    xprop -id "$E2E_WIN" _NET_WM_ICON | grep -q "Icon (" || fail "no window icon"
    # P follows the pointer's angle: the cosine leg swaps sides.
    pointer 20 150
    wait_for 20 has red $((CX + 40)) $((CY - 2)) 5 6 || fail "no cosine leg right of the centre"
    shot right
    pointer 160 150
    wait_for 20 has red $((CX - 44)) $((CY - 2)) 5 6 || fail "no cosine leg left of the centre"
    [ "$(cos_leg_at 40)" -eq 0 ] || fail "the cosine leg stayed on the right"
    # Below the axis the sine leg hangs down.
    pointer 250 150
    wait_for 20 has green $((CX - 2)) $((CY + 38)) 6 5 || fail "no sine leg below the centre"
    shot below
    ;;
  drag)
    # A left drag sets the radius: the cosine leg ends at 100 cos 20.
    pointer 20 150
    wait_for 20 has red $((CX + L * 9 / 10 - 2)) $((CY - 2)) 5 6 || fail "P not on the limit circle"
    xdotool mousemove --window "$E2E_WIN" $(point_at 20 60) mousedown 1
    xdotool mousemove --window "$E2E_WIN" $(point_at 20 80)
    xdotool mousemove --window "$E2E_WIN" $(point_at 20 100)
    xdotool mouseup 1
    wait_for 20 lacks red $((CX + 110)) $((CY - 2)) 5 6 || fail "the leg still reaches past the new radius"
    wait_for 20 has red $((CX + 80 - 2)) $((CY - 2)) 5 6 || fail "no cosine leg inside the new radius"
    shot radius-100
    ;;
  rotate)
    # r rotates and records: waves appear left of the axis and P moves.
    pointer 20 150
    wait_for 20 has red $((CX + 40)) $((CY - 2)) 5 6 || fail "no first picture"
    lacks red $((CX - 40)) 0 3 "$H" || fail "a red wave before rotating"
    # Ten steps faster (twice the starting speed), so a loaded machine
    # still sees half a turn soon.
    keys plus plus plus plus plus plus plus plus plus plus
    keys r
    wait_for 90 has red $((CX - 40)) 0 3 "$H" || fail "no cosine wave while rotating"
    wait_for 90 has green $((CX - 40)) 0 3 "$H" || fail "no sine wave while rotating"
    # During a turn the cosine leg is on the left at some moment.
    wait_for 90 has red $((CX - 44)) $((CY - 2)) 5 6 || fail "P does not go round"
    shot rotating
    # r again stops: the picture freezes (above the help lines, where the
    # caret may still blink) once the last repaint is through.
    keys r
    # The last two frames compared are kept (frozen-a, frozen-b), to show
    # what still changes when the picture does not freeze.
    # Each read is one raw capture of the window, kept as a picture: a dump
    # of every pixel as text takes seconds on a loaded machine, which left
    # the wait only a round or two.
    frozen() {
      capture_area frozen-a 0 0 "$W" $((H - 120)) || return 1
      sleep 1
      capture_area frozen-b 0 0 "$W" $((H - 120)) || return 1
      cmp -s "$E2E_SHOTS/${E2E_CASE:-e2e}-frozen-a.rgb" "$E2E_SHOTS/${E2E_CASE:-e2e}-frozen-b.rgb"
    }
    wait_for 30 frozen || fail "the picture still changes after stopping"
    ;;
  speed)
    # Eleven steps slower stop the rotation: P stays while the waves grow;
    # then ten steps faster send it round.
    pointer 20 150
    wait_for 20 has red $((CX + 40)) $((CY - 2)) 5 6 || fail "no first picture"
    keys minus minus minus minus minus minus minus minus minus minus minus
    keys r
    wait_for 90 has red $((CX - 40)) 0 3 "$H" || fail "no waves while rotating at speed 0"
    for _ in 1 2 3; do
      lacks red $((CX - 44)) $((CY - 2)) 5 6 || fail "P moved at speed 0"
      has red $((CX + 40)) $((CY - 2)) 5 6 || fail "P moved at speed 0"
      sleep 0.5
    done
    shot speed-0
    keys plus plus plus plus plus plus plus plus plus plus
    wait_for 90 has red $((CX - 44)) $((CY - 2)) 5 6 || fail "+ did not start P turning"
    ;;
  record)
    # Space records while P follows the pointer; c clears the samples.
    pointer 20 150
    wait_for 20 has red $((CX + 40)) $((CY - 2)) 5 6 || fail "no first picture"
    keys space
    wait_for 90 has red $((CX - 40)) 0 3 "$H" || fail "no cosine wave while recording"
    shot recording
    keys space
    sleep 0.5
    has red $((CX - 40)) 0 3 "$H" || fail "the waves did not stay after stopping"
    keys c
    wait_for 20 lacks red $((CX - 40)) 0 3 "$H" || fail "c did not clear the waves"
    shot cleared
    ;;
  ratios)
    # 1 switches the cosine off and on, 0 all off, * all on.
    pointer 20 150
    wait_for 20 has red $((CX + 40)) $((CY - 2)) 5 6 || fail "cosine not shown at start"
    # The cosine leg is there at the starting angle too: the sine leg tells
    # that P has gone to the pointer.
    wait_for 20 has green $((CX - 2)) $((CY - 40)) 6 5 || fail "P did not follow the pointer to 20 degrees"
    keys 1
    wait_for 20 lacks red $((CX + 40)) $((CY - 2)) 5 6 || fail "1 did not hide the cosine"
    keys 1
    wait_for 20 has red $((CX + 40)) $((CY - 2)) 5 6 || fail "1 did not show the cosine again"
    keys 2
    wait_for 20 lacks green $((CX - 2)) $((CY - 40)) 6 5 || fail "2 did not hide the sine"
    keys 0
    wait_for 20 lacks red $((CX + 40)) $((CY - 2)) 5 6 || fail "0 left the cosine"
    # The olive tangent line at P is only there with sec or csc.
    px=$(awk -v cx=$CX -v L=$L 'BEGIN { a = 20 * atan2(0, -1) / 180; printf "%d", cx + (L * cos(a) + L / cos(a)) / 2 }')
    py=$(awk -v cy=$CY -v L=$L 'BEGIN { a = 20 * atan2(0, -1) / 180; printf "%d", cy - L * sin(a) / 2 }')
    lacks olive $((px - 5)) $((py - 5)) 11 11 || fail "tangent line at P with no ratio on"
    keys asterisk
    wait_for 20 has olive $((px - 5)) $((py - 5)) 11 11 || fail "* did not show the secant construction"
    has red $((CX + 40)) $((CY - 2)) 5 6 || fail "* did not show the cosine"
    has green $((CX - 2)) $((CY - 40)) 6 5 || fail "* did not show the sine"
    shot all-ratios
    keys 5 6
    wait_for 20 lacks olive $((px - 5)) $((py - 5)) 11 11 || fail "5 and 6 did not hide the tangent line at P"
    ;;
  icon-*)
    # The window paints and takes keys whatever the icon path holds; the
    # build tree has no data folder to fall back to, so there is no icon.
    pointer 20 150
    wait_for 30 has red $((CX + 40)) $((CY - 2)) 5 6 || fail "the window did not paint"
    if xprop -id "$E2E_WIN" _NET_WM_ICON | grep -q "Icon ("; then fail "an icon from nowhere"; fi
    shot painted
    quit_with q
    if grep -i -E 'icon|pixbuf|Orbelune' "$E2E_STDERR" >&2; then fail "the icon was reported"; fi
    ;;
  quit-q) quit_with q ;;
  quit-x) quit_with x ;;
  quit-Q) quit_with Q ;;
  *) fail "unknown case $E2E_CASE" ;;
esac

# Every case ends as a user would, with q.
[ "${E2E_CASE#quit}" = "$E2E_CASE" ] && quit_with q
echo "ok: $E2E_CASE"
