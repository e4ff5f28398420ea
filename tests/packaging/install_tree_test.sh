#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# install_tree_test.sh CMAKE BUILD_DIR
# `cmake --install` into an empty prefix gives exactly the files of the table below, and they fit
# together: the menu entry starts an installed program and names an installed icon, the icon is
# 32 x 32 pixels, the metainfo launches the menu entry.
set -u
readonly CMAKE=${1:?usage: install_tree_test.sh CMAKE BUILD_DIR} BUILD=${2:?}
readonly ID=io.github.zellwerk.Zellwerk

# Every file the install puts under the prefix.
readonly EXPECTED=(
  bin/zellwerk
  bin/zellwerk-run
  share/applications/$ID.desktop
  share/doc/zellwerk/changelog.gz
  share/doc/zellwerk/copyright
  share/icons/hicolor/32x32/apps/$ID.png
  share/icons/hicolor/scalable/apps/$ID.svg
  share/man/man6/zellwerk-run.6.gz
  share/man/man6/zellwerk.6.gz
  share/metainfo/$ID.metainfo.xml
  share/mime/packages/$ID.xml
  share/zellwerk/patterns/acorn.rle
  share/zellwerk/patterns/diehard.rle
  share/zellwerk/patterns/glider.life
  share/zellwerk/patterns/glider.rle
  share/zellwerk/patterns/gosperglidergun.rle
  share/zellwerk/patterns/lwss.rle
  share/zellwerk/patterns/pentadecathlon.rle
  share/zellwerk/patterns/pulsar.life
  share/zellwerk/patterns/pulsar.rle
  share/zellwerk/patterns/rpentomino.rle
)

prefix=$(mktemp -d) && trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$CMAKE" --install "$BUILD" --prefix "$prefix" >"$prefix.log" 2>&1 ||
    { cat "$prefix.log"; rm -f "$prefix.log"; echo "FAIL: cmake --install failed"; exit 1; }
rm -f "$prefix.log"

found=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${EXPECTED[@]}" | LC_ALL=C sort)
[ "$found" = "$wanted" ] ||
    fail "installed files differ from the expected ones:"$'\n'"$(diff <(echo "$wanted") <(echo "$found"))"

for program in bin/zellwerk bin/zellwerk-run; do
    [ -x "$prefix/$program" ] || fail "$program is not executable"
done

desktop=$prefix/share/applications/$ID.desktop
if [ -f "$desktop" ]; then
    key() { sed -n "s/^$1=//p" "$desktop"; }
    exec_program=$(key Exec | cut -d' ' -f1)
    [ -x "$prefix/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
    icon=$(key Icon)
    [ -f "$prefix/share/icons/hicolor/32x32/apps/$icon.png" ] &&
        [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        fail "Icon=$icon is not installed in the hicolor theme"
    [ "$(key Terminal)" = false ] || fail "the menu entry asks for a terminal"
fi

png=$prefix/share/icons/hicolor/32x32/apps/$ID.png
if [ -f "$png" ]; then
    # Width and height: two big-endian 32-bit numbers at byte 16 of the PNG header.
    size=$(od -An -tu1 -j16 -N8 "$png" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
    [ "$size" = 32x32 ] || fail "the 32x32 icon is $size"
fi

metainfo=$prefix/share/metainfo/$ID.metainfo.xml
if [ -f "$metainfo" ]; then
    grep -q "<id>$ID</id>" "$metainfo" || fail "the metainfo does not carry the id $ID"
    grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $ID.desktop"
    grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
        fail "the metainfo does not name the licence"
fi

copyright=$prefix/share/doc/zellwerk/copyright
if [ -f "$copyright" ]; then
    # Machine-readable: the whole tree under the GPL, version 3 or later, with its licence text.
    grep -q "^License: GPL-3.0-or-later$" "$copyright" || fail "the copyright file names no GPL-3.0-or-later"
    grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$" "$copyright" ||
        fail "the copyright file is not in the machine-readable format"
fi

[ "$failures" -eq 0 ] && echo "PASS: ${#EXPECTED[@]} files installed"
exit $((failures > 0))
