#!/bin/bash
# make fuzz: every harness of the fuzzing tree for SECONDS each, as many at
# once as there are JOBS, then one line per harness with its executions
# and findings. Findings stay in BUILD/fuzz/fuzz-run/NAME/findings; each
# one, once fixed, belongs in fuzz/corpus/NAME with a unit test.
#   fuzz-all.sh BUILD SECONDS JOBS
set -u
build=$1 seconds=$2 jobs=$3
here=$(cd "$(dirname "$0")" && pwd)
tree="$build/fuzz"
list="$tree/fuzzers.txt"
[ -s "$list" ] || { echo "fuzz: no harnesses in $tree (is clang with libFuzzer installed?)" >&2; exit 1; }
run="$tree/fuzz-run"
rm -rf "$run"
mkdir -p "$run"
echo "fuzz: $(grep -c . "$list") harnesses, ${seconds} s each, ${jobs} at a time"
grep . "$list" | while IFS=: read -r name xvfb; do
  echo "$name $xvfb"
done | xargs -P "$jobs" -L 1 bash -c '
  name=$0 xvfb=$1
  cmd=("'"$here"'/run-harness.sh" "'"$tree"'/fuzz/fuzz_$name" "'"$here"'/corpus/$name" "'"$run"'/$name" "'"$seconds"'")
  [ "$xvfb" = 1 ] && cmd=("'"$here"'/../tests/support/xvfb-run.sh" "${cmd[@]}")
  "${cmd[@]}" >"'"$run"'/$name.summary" 2>"'"$run"'/$name.report"
  echo $? >"'"$run"'/$name.status"
  cat "'"$run"'/$name.summary"'
failed=0
echo "--- per harness:"
for s in "$run"/*.summary; do
  cat "$s"
  name=$(basename "$s" .summary)
  if [ "$(cat "$run/$name.status")" != 0 ]; then
    failed=1
    sed 's/^/    /' "$run/$name.report" | grep -E 'rule broken|ERROR|SUMMARY|finding:' -A1 | head -n 12
  fi
done
exit $failed
