#!/bin/bash
# Two package builds of one commit give the same bytes:
#   reproducible_test.sh BUILD SOURCE_DIR
# A second package tree, configured as BUILD/deb is (its settings file) but
# at another path and built at another time, makes a package identical to
# BUILD/deb's; the files in both are dated from the last commit.
set -eu
build=$1
source_dir=$2
scratch="$build/package-repro"
fail() {
  echo "FAIL (reproducible): $*" >&2
  exit 1
}
cache="$build/orbelune-deb-cache.cmake"
[ -f "$cache" ] && [ -f "$build/deb/CPackConfig.cmake" ] || fail "no package tree in $build/deb (dpkg-buildflags missing?)"

rm -rf "$scratch"
other="$scratch/another/path/tree"
mkdir -p "$other"
cmake -S "$source_dir" -B "$other" -C "$cache" >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log" >&2; fail "the second tree does not configure"; }
cmake --build "$other" -j3 >"$scratch/build.log" 2>&1 || { tail -30 "$scratch/build.log" >&2; fail "the second tree does not build"; }

# The date comes from the commit, not from the caller.
unset SOURCE_DATE_EPOCH
for pair in "$build/deb|first" "$other|second"; do
  IFS='|' read -r tree name <<<"$pair"
  (cd "$tree" && cpack --config CPackConfig.cmake -B "$scratch/$name") >"$scratch/$name.log" 2>&1 ||
    { cat "$scratch/$name.log" >&2; fail "cpack failed in $tree"; }
done
first=("$scratch"/first/orbelune_*.deb)
second=("$scratch"/second/orbelune_*.deb)
if ! cmp "${first[0]}" "${second[0]}" >&2; then
  # Say which files differ.
  for name in first second; do
    mkdir -p "$scratch/$name/x"
    dpkg-deb -R "$scratch"/$name/orbelune_*.deb "$scratch/$name/x"
    dpkg-deb -c "$scratch"/$name/orbelune_*.deb >"$scratch/$name.contents"
  done
  diff "$scratch/first.contents" "$scratch/second.contents" >&2 || true
  diff -r "$scratch/first/x" "$scratch/second/x" >&2 || true
  fail "two builds of one commit give different packages"
fi

# Every member and every file is dated from the commit.
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  want=$(TZ=UTC date -d "@$(git -C "$source_dir" log -1 --format=%ct)" '+%Y-%m-%d %H:%M:%S')
  dates=$({
    dpkg-deb --fsys-tarfile "${first[0]}" | TZ=UTC tar -tv --full-time
    dpkg-deb --ctrl-tarfile "${first[0]}" | TZ=UTC tar -tv --full-time
  } | awk '{ print $4 " " $5 }' | sort -u)
  [ "$dates" = "$want" ] || fail "files dated $(tr "\n" " " <<<"$dates"), not the commit's $want"
  members=$(TZ=UTC ar tv "${first[0]}" | awk '{ print $4, $5, $7, $6 }' | sort -u)
  [ "$(echo "$members" | wc -l)" -eq 1 ] || fail "the package's members have different dates: $members"
fi
echo "ok: $(basename "${first[0]}") the same from two trees"
