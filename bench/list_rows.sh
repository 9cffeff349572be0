#!/bin/bash
# List benchmark: bench/list_rows.sh BUILD  (part of make bench)
#
# Each run starts a private Xvfb and the list-rows program, which sets a
# dialog list of 100 000 rows (ID and two columns) through the services
# table while the dialog is up, and fills the same rows straight into a
# GtkListStore on an equal tree view as the reference. Reports medians:
#   slot        dlg_item_set_value alone (parse, convert, fill the model)
#   shown       the slot plus the view taking in every row, until the
#               window has nothing left to do
#   reference   the direct fill plus the same wait
# When the Windows tree is built, the same on the Win32 layer under Wine
# (list-rows-win.exe; its reference fills an equal list view straight,
# with the view's redrawing suspended), printed beside the GTK figures.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# The Windows program inside Xvfb (re-entered through xvfb-run.sh).
if [ "${2:-}" = "--wine" ]; then
  cd "$(dirname "$3")"
  exec wine "$3" "$4"
fi
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
runs=${BENCH_RUNS:-5}
rows=${LIST_ROWS:-100000}
prog="$build/bench/list-rows"
[ -x "$prog" ] || { echo "bench: $prog is not built (make build)" >&2; exit 1; }
results="$build/bench/list-results.txt"
: >"$results"

value() { sed -n "s/^$1=//p" <<<"$2" | tail -n1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -a slot shown ref ratio
echo "list bench: $runs runs of $rows rows"
for r in $(seq 1 "$runs"); do
  out=$(timeout 300 "$root/tests/support/xvfb-run.sh" "$prog" "$rows")
  echo "[run $r]" >>"$results"
  echo "$out" >>"$results"
  slot+=("$(value layer_set_s "$out")")
  shown+=("$(value layer_s "$out")")
  ref+=("$(value reference_s "$out")")
  ratio+=("$(value ratio "$out")")
  printf '  run %d: slot %s s, shown %s s, reference %s s, shown / reference %s\n' "$r" "${slot[-1]}" \
    "${shown[-1]}" "${ref[-1]}" "${ratio[-1]}"
done
m_slot=$(printf '%s\n' "${slot[@]}" | median)
m_shown=$(printf '%s\n' "${shown[@]}" | median)
m_ref=$(printf '%s\n' "${ref[@]}" | median)
m_ratio=$(printf '%s\n' "${ratio[@]}" | median)
verdict=$(awk -v v="$m_slot" 'BEGIN { print v < 0.5 ? "meets" : "MISSES" }')
{
  echo
  echo "dialog list of $rows rows, medians of $runs runs:"
  echo "  dlg_item_set_value     $m_slot s   ($verdict the bar of 0.5 s)"
  echo "  set and shown          $m_shown s"
  echo "  reference (list store) $m_ref s"
  echo "  shown / reference      $m_ratio"
} | tee -a "$results"

# The Windows case, under Wine, beside the GTK figure.
win_prog="$build/win/bench/list-rows-win.exe"
[ -f "$win_prog" ] || exit 0
export WINEPREFIX="$build/win/bench/wineprefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
"$root/tests/support/wine-prefix.sh" "$WINEPREFIX"
declare -a wslot wshown wref
echo
echo "list bench, Win32 layer under Wine: $runs runs of $rows rows"
for r in $(seq 1 "$runs"); do
  # Wine's own processes complain on standard error when the server goes.
  out=$(timeout 300 "$root/tests/support/xvfb-run.sh" "$0" "$build" --wine "$win_prog" "$rows" 2>/dev/null |
    tr -d '\r')
  echo "[windows run $r]" >>"$results"
  echo "$out" >>"$results"
  wslot+=("$(value layer_set_s "$out")")
  wshown+=("$(value layer_s "$out")")
  wref+=("$(value reference_s "$out")")
  printf '  run %d: slot %s s, shown %s s, reference %s s\n' "$r" "${wslot[-1]}" "${wshown[-1]}" "${wref[-1]}"
done
wineserver -k 2>/dev/null || true
w_slot=$(printf '%s\n' "${wslot[@]}" | median)
w_shown=$(printf '%s\n' "${wshown[@]}" | median)
w_ref=$(printf '%s\n' "${wref[@]}" | median)
w_verdict=$(awk -v v="$w_slot" 'BEGIN { print v < 0.5 ? "meets" : "MISSES" }')
{
  echo
  echo "dialog list of $rows rows, medians of $runs runs:"
  printf '  %-36s %-12s %s\n' "" "Win32 (Wine)" "GTK"
  printf '  %-36s %-12s %s\n' "dlg_item_set_value" "$w_slot s" "$m_slot s"
  printf '  %-36s %-12s %s\n' "set and shown" "$w_shown s" "$m_shown s"
  printf '  %-36s %-12s %s\n' "reference (list view / list store)" "$w_ref s" "$m_ref s"
  echo "  Win32 dlg_item_set_value $w_verdict the bar of 0.5 s"
} | tee -a "$results"
