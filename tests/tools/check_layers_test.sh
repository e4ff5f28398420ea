#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_layers_test.sh CHECK_LAYERS SOURCE_DIR
# The layer check passes on the source tree and fails, naming the file and line, on a small tree
# where a lower layer includes a header of a higher one; an include of the same or a lower layer
# passes.
set -u
readonly check=${1:?usage: check_layers_test.sh CHECK_LAYERS SOURCE_DIR}
readonly source_dir=${2:?}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$check" "$source_dir" || fail "the source tree has an upward include"

tree=$(mktemp -d "${TMPDIR:-/tmp}/check-layers.XXXXXX")
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/low" "$tree/src/high"
printf 'add_subdirectory(low)   # first\nadd_subdirectory(high)\n' >"$tree/src/CMakeLists.txt"
printf '#pragma once\n' >"$tree/src/low/low.h"
printf '#pragma once\n#include "low.h"\n' >"$tree/src/high/high.h"
printf '#include <vector>\n#include "low.h"\n' >"$tree/src/low/low.cpp"
"$check" "$tree" >"$tree/out" || fail "includes of the same and a lower layer were refused: $(cat "$tree/out")"

printf '#include "low.h"\n  #  include "high.h"\n' >"$tree/src/low/low.cpp"
if "$check" "$tree" >"$tree/out"; then
    fail "an upward include passed"
else
    grep -q '^src/low/low.cpp:2: includes high/high.h' "$tree/out" ||
        fail "the report does not name the file and line: $(cat "$tree/out")"
fi

[ "$failures" -eq 0 ] && echo "PASS"
exit $((failures > 0))
