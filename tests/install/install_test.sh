#!/bin/bash
# `cmake --install` of the build tree as packagers and users run it:
# install_test.sh BUILD VERSION (on the test's own X server).
#   - into a DESTDIR with spaces below /usr, and to another prefix given at
#     install time: exactly the files of expected-files.txt, nothing else;
#   - the demo component: the chrome demonstration alone;
#   - the desktop entries and the AppStream file pass their validators, and
#     what they name (program, icon) is installed;
#   - the icons have the sizes their folders say;
#   - the installed unitcircle-gtk started from an empty folder shows its
#     icon and quits with q; the installed unitcircle-lite starts and quits;
#   - a prefix that cannot be made fails with a message, not a crash.
set -eu
build=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
E2E_CASE=install
. "$source_dir/tests/e2e/lib.sh"

scratch="$build/install-test"
rm -rf "$scratch"
mkdir -p "$scratch"
id=org.orbelune.Orbelune

files_below() { (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort); }
expected() { LC_ALL=C sort "$here/expected-files.txt"; }

# --- DESTDIR with spaces, prefix /usr ---------------------------------------
stage="$scratch/stage with spaces"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install into a DESTDIR failed"; }
[ "$(ls -A "$stage")" = usr ] || fail "files outside the prefix: $(ls -A "$stage")"
diff <(expected) <(files_below "$stage/usr") >&2 || fail "the installed tree is not expected-files.txt"
usr="$stage/usr"

# --- another prefix, chosen at install time ------------------------------------
other="$scratch/opt dir/orbelune"
cmake --install "$build" --prefix "$other" >"$scratch/install-prefix.log" 2>&1 ||
  { cat "$scratch/install-prefix.log" >&2; fail "cmake --install --prefix failed"; }
diff <(expected) <(files_below "$other") >&2 || fail "the tree below another prefix differs"

# --- the demonstration, only when asked for -----------------------------------
demo="$scratch/demo"
cmake --install "$build" --prefix "$demo" --component demo >"$scratch/install-demo.log" 2>&1 ||
  { cat "$scratch/install-demo.log" >&2; fail "cmake --install --component demo failed"; }
[ "$(files_below "$demo")" = bin/orbelune-chrome-demo ] || fail "the demo component: $(files_below "$demo")"

# --- validators ------------------------------------------------------------------
for entry in "$usr/share/applications/"*.desktop; do
  # Not even a hint: one main category and its additional ones.
  out=$(desktop-file-validate "$entry" 2>&1) || { echo "$out" >&2; fail "desktop-file-validate rejects $entry"; }
  [ -z "$out" ] || { echo "$out" >&2; fail "desktop-file-validate complains about $entry"; }
done
# Pedantic notes fail too, except the one kept on purpose: the component id
# has capitals, and renaming it would rename the desktop entries and icons
# that menus and installed systems know.
metainfo="$usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli rejects the metainfo file"; }
if grep -E '^[EWIP]: ' "$scratch/appstream.log" | grep -v -E '^P: [^ ]+ cid-contains-uppercase-letter ' >&2; then
  fail "appstreamcli has notes on the metainfo file"
fi
appstreamcli validate-tree --no-net "$usr/.." >"$scratch/appstream-tree.log" 2>&1 ||
  { cat "$scratch/appstream-tree.log" >&2; fail "appstreamcli rejects the installed tree"; }
for want in '<project_license>MIT</project_license>' '<content_rating type="oars-1.1"' \
  "<launchable type=\"desktop-id\">$id.desktop</launchable>" '<binary>unitcircle-gtk</binary>' \
  '<binary>unitcircle-lite</binary>' '<developer_name>The Orbelune developers</developer_name>'; do
  grep -q -F "$want" "$metainfo" || fail "the metainfo file lacks $want"
done
# The release of this version, described.
awk -v v="<release version=\"$version\"" 'index($0, v) { on = 1 } on && /<description>/ { found = 1 }
  on && /<\/release>/ { on = 0 } END { exit !found }' "$metainfo" || fail "no described release $version in the metainfo file"

# --- what the desktop entries name -------------------------------------------------
key() { sed -n "s/^$2=//p" "$1" | head -n1; }
for pair in "$id.desktop unitcircle-gtk" "$id.Lite.desktop unitcircle-lite"; do
  set -- $pair
  entry="$usr/share/applications/$1"
  [ "$(key "$entry" Exec)" = "$2" ] || fail "$1: Exec is '$(key "$entry" Exec)', not $2"
  [ -x "$usr/bin/$2" ] || fail "$1: $2 is not an installed program"
  [ "$(key "$entry" Icon)" = "$id" ] || fail "$1: Icon is '$(key "$entry" Icon)'"
  [ "$(key "$entry" Categories)" = "Education;Math;" ] || fail "$1: Categories"
  [ -n "$(key "$entry" Name)" ] && [ -n "$(key "$entry" Comment)" ] || fail "$1: no Name or Comment"
done

# --- icons -----------------------------------------------------------------------
for png in "$usr"/share/icons/hicolor/*/apps/$id.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  [ "$(identify -format '%wx%h' "$png")" = "$size" ] || fail "$png is not $size"
done
cmp "$usr/share/orbelune/art/Orbelune.ico" "$source_dir/art/Orbelune.ico" || fail "the installed .ico differs"

# --- a prefix that cannot be made ---------------------------------------------------
echo "a file, not a folder" >"$scratch/not-a-folder"
status=0
cmake --install "$build" --prefix "$scratch/not-a-folder/usr" >"$scratch/unwritable.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "installing below a file succeeded"
[ "$status" -lt 128 ] || fail "cmake --install died of signal $((status - 128))"
grep -q "not-a-folder" "$scratch/unwritable.log" || { cat "$scratch/unwritable.log" >&2; fail "no message naming the prefix"; }

# --- the installed programs, started from an empty folder ---------------------------
E2E_CWD="$scratch/empty folder"
mkdir -p "$E2E_CWD"
E2E_STDERR="$scratch/unitcircle-gtk.stderr"
start "$usr/bin/unitcircle-gtk"
wait_for 20 sh -c "xprop -id $E2E_WIN _NET_WM_ICON | grep -q 'Icon ('" || fail "no window icon from the data folder"
wm_class=$(key "$usr/share/applications/$id.desktop" StartupWMClass)
xprop -id "$E2E_WIN" WM_CLASS | grep -q "\"$wm_class\"" || fail "WM_CLASS is not $wm_class: $(xprop -id "$E2E_WIN" WM_CLASS)"
pointer 20 150
wait_for 30 has red $((CX + 40)) $((CY - 2)) 5 6 || fail "the installed program does not paint"
shot gtk
quit_with q
if grep -i -E 'icon|pixbuf' "$E2E_STDERR" >&2; then fail "messages about the icon"; fi

E2E_STDERR="$scratch/unitcircle-lite.stderr"
start "$usr/bin/unitcircle-lite"
pointer 20 150
wait_for 30 has red $((CX + 40)) $((CY - 2)) 5 6 || fail "the installed lite program does not paint"
shot lite
quit_with q

echo "ok: install tree, validators, icons, installed programs"
