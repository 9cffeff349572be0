#!/bin/bash
# The Debian package as `make package` makes it:
#   package_test.sh BUILD VERSION
# Builds it with cpack from the package tree (BUILD/deb, or BUILD itself
# where there is none) into a scratch folder and
# checks its control fields, its run-time dependencies, its file list
# (expected-files.txt below /usr) with owners and modes, that its programs
# carry Debian's hardening, and that apt can resolve it on this system.
set -eu
build=$1
version=$2
tree=$build
[ ! -f "$build/deb/CPackConfig.cmake" ] || tree=$build/deb
here=$(cd "$(dirname "$0")" && pwd)
scratch="$build/package-test"
fail() {
  echo "FAIL (package): $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$tree" && cpack --config CPackConfig.cmake -B "$scratch") >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/orbelune_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one orbelune_*.deb: ${debs[*]}"
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "orbelune_${version}_${arch}.deb" ] || fail "file name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
for pair in "Package orbelune" "Version $version" "Architecture $arch" "Section education" "Priority optional"; do
  set -- $pair
  [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', not '$2'"
done
# The publisher, named as in the licence, the version resources and the
# Windows installer.
field Maintainer | grep -Eq '^The Orbelune developers <[^@ ]+@[^> ]+>$' || fail "Maintainer '$(field Maintainer)'"
[ -n "$(field Description | head -n1)" ] || fail "no short description"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"
if field Description | awk 'length > 80 { bad = 1 } END { exit !bad }'; then fail "description lines over 80 columns"; fi
[ "$(field Installed-Size)" -gt 0 ] || fail "no Installed-Size"

# Run-time dependencies: the GTK 2 stack the programs link and the fonts
# they draw with; no development packages.
depends=$(field Depends)
for p in libgtk2.0-0 libgdk-pixbuf-2.0-0 libglib2.0-0 libcairo2 libpango-1.0-0 libpangocairo-1.0-0 \
  libc6 libstdc++6 fonts-dejavu-core; do
  echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$p" || fail "Depends lacks $p: $depends"
done
if echo "$depends" | grep -q -- '-dev'; then fail "Depends names a development package: $depends"; fi

# Files: exactly the installed tree below /usr, owned by root; programs
# executable, everything else plain.
dpkg-deb -c "$deb" >"$scratch/contents"
diff <(sed 's|^|./usr/|' "$here/expected-files.txt" | LC_ALL=C sort) \
  <(awk '$1 !~ /^d/ { print $6 }' "$scratch/contents" | LC_ALL=C sort) >&2 || fail "the file list differs"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$scratch/contents" >&2 || fail "files not owned by root"
awk '$6 ~ /^\.\/usr\/bin\/./ && $1 !~ /^d/ && $1 != "-rwxr-xr-x" { print; bad = 1 }
     $6 !~ /^\.\/usr\/bin\// && $1 !~ /^d/ && $1 != "-rw-r--r--" { print; bad = 1 }
     $1 ~ /^d/ && $1 != "drwxr-xr-x" { print; bad = 1 } END { exit bad }' "$scratch/contents" >&2 ||
  fail "unexpected modes"
# No maintainer scripts: the icon cache and the menu are updated by the
# system's triggers.
if dpkg-deb -I "$deb" | grep -E -q ' (pre|post)(inst|rm) '; then fail "maintainer scripts in the package"; fi

# lintian, pedantic: no error, no warning, and only the informational or
# pedantic tags kept on purpose (lintian-kept.txt, each with its reason).
command -v lintian >/dev/null || fail "lintian is not installed (cmake/install-deps.sh)"
TMPDIR="$scratch" lintian --display-info --pedantic --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>"$scratch/lintian.err"
status=$?
if grep -E '^[EW]: ' "$scratch/lintian.log" >&2; then fail "lintian reports errors or warnings"; fi
[ "$status" -eq 0 ] || { cat "$scratch/lintian.log" "$scratch/lintian.err" >&2; fail "lintian failed with status $status"; }
kept=$(sed -n 's/^\([a-z0-9][a-z0-9-]*\) .*/\1/p' "$here/lintian-kept.txt")
if awk '/^[IPX]: / { print $3 }' "$scratch/lintian.log" | grep -v -x -F "$kept" >&2; then
  fail "lintian tags not in lintian-kept.txt"
fi

dpkg-deb -x "$deb" "$scratch/root"

# The programs as dpkg-buildflags builds them with every hardening feature:
# position-independent, read-only relocations bound at start, the stack
# protector, and the fortified variants of the C library's calls.
for program in unitcircle-gtk unitcircle-lite; do
  elf="$scratch/root/usr/bin/$program"
  readelf -hW "$elf" | grep -q 'Type: *DYN' || fail "$program is not position-independent"
  readelf -lW "$elf" | grep -q 'GNU_RELRO' || fail "$program has no read-only relocations"
  readelf -dW "$elf" | grep -E -q '\(BIND_NOW\)|\(FLAGS_1\).* NOW' || fail "$program is not bound at start (-z now)"
  readelf --dyn-syms -W "$elf" >"$scratch/$program.syms"
  grep -q ' __stack_chk_fail' "$scratch/$program.syms" || fail "$program has no stack protector"
  grep -E -q ' __[a-z]+_chk(@|$)' "$scratch/$program.syms" || fail "$program calls no fortified function"
done

# The documents and manual pages are where Debian wants them, compressed.
doc="$scratch/root/usr/share/doc/orbelune"
head -n1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
grep -q -F "Copyright: 2026 The Orbelune developers" "$doc/copyright" || fail "no copyright line"
grep -q -F "Permission is hereby granted, free of charge" "$doc/copyright" || fail "no licence text"
zcat "$doc/changelog.gz" | head -n1 | grep -q "^orbelune ($version) " || fail "the changelog does not start at $version"
zcat "$doc/changelog.gz" | grep -q '^ -- The Orbelune developers <' || fail "the changelog is not signed by the publisher"
grep -q -F "Upstream-Contact: The Orbelune developers <" "$doc/copyright" || fail "the copyright file's contact"
# The README that --help and the manual pages name, and the NEWS, as in
# the sources.
for name in README NEWS; do
  zcat "$doc/$name.md.gz" | cmp -s - "$here/../../$name.md" || fail "$name.md.gz is not the sources' $name.md"
done
for page in unitcircle-gtk unitcircle-lite; do
  gz="$scratch/root/usr/share/man/man1/$page.1.gz"
  [ -f "$gz" ] || fail "no manual page $page.1.gz"
  warnings=$(zcat "$gz" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >"$scratch/$page.txt")
  [ -z "$warnings" ] || { echo "$warnings" >&2; fail "$page.1: groff warnings"; }
  for section in NAME SYNOPSIS DESCRIPTION "KEYS AND MOUSE" OPTIONS "EXIT STATUS" FILES "SEE ALSO"; do
    grep -q "^$section\$" "$scratch/$page.txt" || fail "$page.1 has no $section section"
  done
done

# apt can resolve the package against what this system knows.
if command -v apt-get >/dev/null; then
  apt-get install -s -q "$deb" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; fail "apt-get cannot install it"; }
fi
echo "ok: $(basename "$deb")"
