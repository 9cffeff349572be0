#!/bin/bash
# A program of one's own on the layer answers --version with the version its
# about text gives, and its --help leaves that line out:
#   version_test.sh PROGRAM VERSION
set -u
program=$1
version=$2
name=$(basename "$program")
fail() {
  echo "FAIL ($name): $*" >&2
  exit 1
}
for option in --version -V; do
  out=$(env -u DISPLAY timeout 20 "$program" $option 2>&1) || fail "$option: status $?"
  [ "$out" = "$name $version" ] || fail "$option printed '$out', not '$name $version'"
done
out=$(env -u DISPLAY timeout 20 "$program" --help 2>&1) || fail "--help: status $?"
[ "$(head -n1 <<<"$out")" = "Usage: $name [OPTION]" ] || fail "--help begins '$(head -n1 <<<"$out")'"
if grep -n "Version:" <<<"$out"; then fail "--help shows the version line"; fi
echo "ok: $name --version"
