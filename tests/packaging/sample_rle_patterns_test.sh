#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sample_rle_patterns_test.sh ZELLWERK_RUN PATTERN_DIR
# The RLE samples of the パターン menu are the patterns their names promise: each is read by
# zellwerk-run, names itself in its #N line, holds the pattern's live cells and, alone on a
# 200-cell torus, ends as that pattern does.
set -u
readonly RUN=${1:?usage: sample_rle_patterns_test.sh ZELLWERK_RUN PATTERN_DIR} DIR=${2:?}

# file                 live  how --until-cycle ends (ending since period dx dy)   #N name
readonly PATTERNS=(
  "glider.rle          5     shift 0 4 1 1        Glider"
  "lwss.rle            9     shift 0 4 -2 0       Lightweight spaceship"
  "pulsar.rle          48    cycle 0 3 0 0        Pulsar"
  "pentadecathlon.rle  12    cycle 0 15 0 0       Pentadecathlon"
  "diehard.rle         7     died-out 130 - - -   Diehard"
  "gosperglidergun.rle 36    cycle 4549 2 0 0     Gosper glider gun"
  "rpentomino.rle      5     cycle 2247 800 0 0   R-pentomino"
  "acorn.rle           7     cycle 12212 2 0 0    Acorn"
)

work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
field() { sed -n "s/.*\"$1\":\\(\"\\{0,1\\}[^,\"}]*\\).*/\\1/p" | tr -d '"'; }

for row in "${PATTERNS[@]}"; do
    read -r name live ending since period dx dy title <<<"$row"
    file=$DIR/$name
    [ -f "$file" ] || { fail "$name is missing"; continue; }
    [ "$(sed -n 's/^#N //p' "$file" | head -n 1)" = "$title" ] || fail "$name is not named $title"

    "$RUN" --generations 0 "$file" "$work/start.cells" 2>/dev/null || { fail "$name is not read"; continue; }
    count=$(grep -v '^!' "$work/start.cells" | tr -cd O | wc -c)
    [ "$count" -eq "$live" ] || fail "$name holds $count live cells, not $live"

    json=$("$RUN" --until-cycle --json --side 200 --generations 20000 "$file" /dev/null 2>/dev/null)
    got="$(field ending <<<"$json") $(field since <<<"$json") $(field period <<<"$json")"
    got="$got $(field dx <<<"$json") $(field dy <<<"$json")"
    want="$ending $since $period $dx $dy"
    [ "${got//null/-}" = "$want" ] || fail "$name ends as '$got', not '$want'"
done

[ "$failures" -eq 0 ] && echo "PASS: ${#PATTERNS[@]} patterns"
exit $((failures > 0))
