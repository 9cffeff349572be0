#!/bin/bash
# Keys reach a program of the Win32 layer that never waits for messages
# (busy_probe.exe: a 200 ms pass on every timer tick): typed from X ten a
# second, each must arrive, in order, within LAG_LIMIT_MS (1000 unless set)
# of being sent. A loop that drew a frame per input event, or one that left
# the X events unread while paint and timer messages keep coming, falls
# behind by seconds here.
#   busy_input.sh PROBE.exe
set -u
probe=$1
. "$(dirname "$0")/lib.sh"
limit=${LAG_LIMIT_MS:-1000}
out=${ORBELUNE_BINARY_DIR:-$PWD}/busy-probe.log
sent=${ORBELUNE_BINARY_DIR:-$PWD}/busy-probe.sent
: >"$sent"
fail() {
  echo "FAIL: $*"
  win32_probe_report "$out"
  exit 1
}
win32_start_probe "$probe" "$out" ready
win=$probe_win
win32_wait_keyboard a "key 97 .*" "$out"
sleep 0.5

keys=(b c d e f g h i j k l m n o p r s t u v w y z)
for k in "${keys[@]}"; do
  echo "$(printf '%d' "'$k") $(date +%s%3N)" >>"$sent"
  xdotool key "$k"
  sleep 0.1
done
for _ in $(seq 1 100); do
  [ "$(tr -d '\r' <"$out" | grep -c '^key ')" -gt "${#keys[@]}" ] && break
  sleep 0.1
done
# The keys after the first 'a' (and any retried 'a'), lined up with the sent ones.
tr -d '\r' <"$out" | awk '$1 == "key" && $2 != 97 { print $2, $3 }' >"$out.got"
# Lag of each key that arrived in its place, in milliseconds.
lags=$(paste -d' ' "$sent" "$out.got" | awk 'NF == 4 && $1 == $3 { print $4 - $2 }' | sort -n)
got=$(echo "$lags" | grep -c .)
[ "$got" -eq "${#keys[@]}" ] || fail "only $got of ${#keys[@]} keys arrived, in order, within 10 s of the last one sent"
median=$(echo "$lags" | sed -n "$(((got + 1) / 2))p")
max=$(echo "$lags" | tail -n1)
echo "keys while busy: $got, lag median $median ms, max $max ms (limit $limit ms)"
[ "$max" -le "$limit" ] || fail "a key arrived $max ms after it was sent"

win32_quit_probe
echo "busy input ok"
