#!/bin/bash
# Starts a program of the build tree from the repository root (so that
# ./art/Orbelune.ico is found).
set -eu
build=$1
program=$2
exe=$(find "$build" -type f -name "$program" -perm -u+x | head -n1)
if [ -z "$exe" ]; then
  echo "run: $program is not built in $build" >&2
  exit 1
fi
exec "$exe"
