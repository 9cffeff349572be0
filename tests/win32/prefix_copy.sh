#!/bin/bash
# Private copies of the run's Wine prefix are whole and never see what the
# shared prefix's servers write meanwhile: here files come and go in the
# shared prefix (as a running wineserver's registry files do) while copies
# are taken, and each copy must succeed and hold the prefix as it was made.
set -u
shared=${ORBELUNE_WINEPREFIX:?}
make_prefix="$(dirname "$0")/../support/wine-prefix.sh"
work=$(mktemp -d "$shared.copytest.XXXXXX")
churn_pid=""
cleanup() {
  [ -n "$churn_pid" ] && kill "$churn_pid" 2>/dev/null && wait "$churn_pid" 2>/dev/null
  rm -f "$shared"/orbelune-churn-*.tmp
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL (prefix copy): $*" >&2
  exit 1
}

"$make_prefix" "$shared" || fail "the shared prefix is not made"
(
  while :; do
    for i in $(seq 1 40); do : >"$shared/orbelune-churn-$i.tmp"; done
    rm -f "$shared"/orbelune-churn-*.tmp
  done
) &
churn_pid=$!

for n in 1 2 3 4 5 6; do
  copy=$work/copy-$n
  "$make_prefix" "$shared" "$copy" 2>"$work/err-$n" || fail "copy $n failed: $(head -c 600 "$work/err-$n")"
  [ -s "$work/err-$n" ] && fail "copy $n complained: $(head -c 600 "$work/err-$n")"
  for f in system.reg user.reg userdef.reg .orbelune-ready drive_c/windows/system32; do
    [ -e "$copy/$f" ] || fail "copy $n lacks $f"
  done
  ls "$copy" | grep -q orbelune-churn && fail "copy $n holds files written to the shared prefix after it was made"
  # A copy of the copy comes from the same snapshot.
  if [ "$n" = 1 ]; then
    "$make_prefix" "$copy" "$work/copy-of-copy" || fail "the copy of a copy failed"
    cmp -s "$copy/system.reg" "$work/copy-of-copy/system.reg" || fail "the copy of a copy differs"
  fi
  rm -rf "$copy"
done
echo "prefix copies: ok"
