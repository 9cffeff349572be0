#!/bin/bash
# make valgrind: a 20 s storm of each Linux program's plain build under
# valgrind's memcheck, each on a private Xvfb. Fails on memory errors and on
# any block definitely lost, except the one-time allocations of the
# toolkit's libraries listed with their reasons in valgrind.supp.
#   valgrind.sh BUILD
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
command -v valgrind >/dev/null || { echo "valgrind: not installed (cmake/install-deps.sh)" >&2; exit 1; }
driver="$build/tests/storm/storm_driver"
[ -x "$driver" ] || { echo "valgrind: no $driver; build first" >&2; exit 1; }
export ORBELUNE_SOURCE_DIR="$source_dir" ORBELUNE_BINARY_DIR="$build"
export STORM_SECONDS=${STORM_SECONDS:-20}
# Every allocation through malloc, so that valgrind sees each block.
export G_SLICE=always-malloc
failed=0
while read -r name program profile title; do
  log="$build/tests/storm/valgrind-$name.txt"
  rm -f "$log"
  STORM_TITLE="$title" STORM_WRAPPER="valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
--errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40 --gen-suppressions=all \
--suppressions=$here/valgrind.supp --log-file=$log" \
    "$source_dir/tests/support/xvfb-run.sh" "$here/storm.sh" "valgrind-$name" "$build/$program" "$profile" "$driver" \
    $([ "$profile" = demo ] && echo "$build/tests/gtk/chrome/chrome_drag_source") >"$log.storm" 2>&1
  status=$?
  summary=$(grep -E 'definitely lost:|ERROR SUMMARY' "$log" 2>/dev/null | sed 's/^==[0-9]*== *//' | tr '\n' ' ')
  actions=$(grep -o 'storm: [0-9]* actions in [0-9.]* s' "$log.storm" | head -n1)
  printf '%-6s %s; %s; storm status %s\n' "$name" "${actions:-no storm}" "$summary" "$status"
  if [ $status -ne 0 ]; then
    failed=1
    tail -n 20 "$log.storm" | sed 's/^/    /'
    echo "    valgrind log: $log"
  fi
done <<EOF2
gtk app/unitcircle-gtk app Orbelune: Unit Circle
lite app/lite/unitcircle-lite app Orbelune: Unit Circle
demo examples/orbelune-chrome-demo demo Orbelune chrome demo
EOF2
exit $failed
