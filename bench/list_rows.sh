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
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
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
