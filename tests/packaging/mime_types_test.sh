#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# mime_types_test.sh DATA_DIR
# The pattern files' MIME types: update-mime-database takes the package file without a complaint,
# beside the system's own types each kind of pattern file gets its type by its name (by content
# where *.rle is an image's name too), and the menu entry lists exactly the types declared.
# Exit status: 0 passed, 1 failed, 77 skipped (shared-mime-info or gio is not installed).
set -u
readonly DATA=${1:?usage: mime_types_test.sh DATA_DIR} ID=io.github.zellwerk.Zellwerk
readonly SYSTEM_TYPES=/usr/share/mime/packages/freedesktop.org.xml
for tool in update-mime-database gio; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -f "$SYSTEM_TYPES" ] || { echo "SKIP: $SYSTEM_TYPES is missing"; exit 77; }
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/mime/packages" "$work/files"
cp "$SYSTEM_TYPES" "$work/mime/packages/"
cp "$DATA/$ID.mime.xml" "$work/mime/packages/$ID.xml"
complaints=$(XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work" update-mime-database "$work/mime" 2>&1) || fail "update-mime-database failed: $complaints"
[ -z "$complaints" ] || fail "update-mime-database complains: $complaints"

type_of() { XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work" gio info -a standard::content-type "$1" |
                sed -n 's/^ *standard::content-type: //p'; }

cp "$DATA/patterns/glider.rle" "$DATA/patterns/glider.life" "$work/files/"
printf '#C comments first\n#C then the header\nx=3,y=1\n3o!\n' >"$work/files/comments-first.rle"
printf '\x52\xcc\x00\x00\x00\x00\x10\x00' >"$work/files/utah-image.rle"
printf '!Name: Blinker\nOOO\n' >"$work/files/blinker.cells"
printf '#Life 1.06\n0 0\n1 0\n2 0\n' >"$work/files/blinker.lif"
printf '[M2] (golly 4.0)\n#R B3/S23\n$$..*$\n' >"$work/files/small.mc"
while read -r file expected; do
    found=$(type_of "$work/files/$file")
    [ "$found" = "$expected" ] || fail "$file is $found, not $expected"
done <<'TABLE'
glider.rle application/x-life-rle
comments-first.rle application/x-life-rle
utah-image.rle image/rle
glider.life application/x-zellwerk-life
blinker.cells application/x-life-plaintext
blinker.lif application/x-life-lif
small.mc application/x-life-macrocell
TABLE

declared=$(grep -o '<mime-type type="[^"]*"' "$DATA/$ID.mime.xml" | cut -d'"' -f2 | LC_ALL=C sort)
listed=$(sed -n 's/^MimeType=//p' "$DATA/$ID.desktop" | tr ';' '\n' | sed '/^$/d' | LC_ALL=C sort)
[ "$declared" = "$listed" ] ||
    fail "the menu entry's MimeType list differs from the declared types:"$'\n'"$(diff <(echo "$declared") <(echo "$listed"))"

[ "$failures" -eq 0 ] && echo "PASS" || exit 1
