#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sample_patterns_test.sh ZELLWERK_RUN PATTERN_DIR
# The shipped patterns are the program's own files and do what their names promise: each is
# written exactly as zellwerk-run writes it, holds the expected live cells on the default
# 60-cell board, changes in one generation and comes back after its period on the torus.
set -u
readonly RUN=${1:?usage: sample_patterns_test.sh ZELLWERK_RUN PATTERN_DIR} DIR=${2:?}

# file          period  live cells  why the period
readonly PATTERNS=(
  "glider.life  240     5           a glider moves one cell diagonally every 4 generations; 4 x 60"
  "pulsar.life  3       48          the pulsar oscillates with period 3"
)

work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for row in "${PATTERNS[@]}"; do
    read -r name period live _ <<<"$row"
    file=$DIR/$name
    [ -f "$file" ] || { fail "$name is missing"; continue; }

    "$RUN" --generations 0 "$file" "$work/same.life" 2>/dev/null &&
        cmp -s "$file" "$work/same.life" ||
        fail "$name is not as zellwerk-run writes it (rewrite it: zellwerk-run --generations 0 $name $name)"
    [ "$(sed -n 2p "$file" | tr -d '\r')" = 60 ] || fail "$name is not a 60-cell board"
    count=$(tail -n +3 "$file" | tr -cd 1 | wc -c)
    [ "$count" -eq "$live" ] || fail "$name holds $count live cells, not $live"

    "$RUN" --generations 1 "$file" "$work/next.life" 2>/dev/null &&
        ! cmp -s "$file" "$work/next.life" || fail "$name does not change in one generation"
    "$RUN" --generations "$period" "$file" "$work/period.life" 2>/dev/null &&
        cmp -s "$file" "$work/period.life" || fail "$name does not come back after $period generations"
done

[ "$failures" -eq 0 ] && echo "PASS: ${#PATTERNS[@]} patterns"
exit $((failures > 0))
