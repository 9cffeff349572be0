#!/bin/bash
# Fails when a C or C++ file that git tracks differs from what clang-format
# makes of it with the project's .clang-format; lists each such file and the
# command that fixes them all.
#   check_format.sh SOURCE_DIR [CLANG_FORMAT]
set -u
root=$1
clang_format=${2:-clang-format}
cd "$root" || exit 1
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: nothing to check"
  exit 77
fi
mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h' '*.hpp')
bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue  # deleted in the working tree
  "$clang_format" --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "not formatted with .clang-format:"
  printf '  %s\n' "${bad[@]}"
  echo "fix with: make format  (or clang-format -i FILE)"
  exit 1
fi
echo "${#files[@]} files formatted"
