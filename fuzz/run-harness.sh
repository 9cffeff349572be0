#!/bin/bash
# Runs one libFuzzer harness over its seed corpus, then fuzzes for a while.
# New inputs go to a work folder in the build tree (the committed seeds are
# never written to); findings go to WORK/findings. Prints the executions and
# the findings; the exit status is the harness's (non-zero on a finding).
#   run-harness.sh HARNESS SEEDS WORK SECONDS
set -u
harness=$1 seeds=$2 work=$3 seconds=$4
name=$(basename "$harness")
mkdir -p "$work/corpus" "$work/findings"
# Freed GLib memory is freed memory for the address sanitizer, not slices
# kept for reuse.
export G_SLICE=always-malloc
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
log="$work/log.txt"
"$harness" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=20000 \
  -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" "$seeds" >"$log" 2>&1
status=$?
execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
findings=$(find "$work/findings" -type f | wc -l)
printf '%-24s executions %-10s findings %s (status %s)\n' "$name" "${execs:-?}" "$findings" "$status"
if [ "$status" -ne 0 ]; then
  # The report of the finding, without the engine's progress lines.
  grep -v -E '^#[0-9]+' "$log" | tail -n 60 >&2
  find "$work/findings" -type f -printf '  finding: %p\n' >&2
fi
exit $status
