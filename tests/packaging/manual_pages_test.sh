#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# manual_pages_test.sh ZELLWERK_RUN MAN_DIR
# The manual pages render without a warning from groff, and zellwerk-run(6) names every option
# that `zellwerk-run --help` offers.
set -u
readonly RUN=${1:?usage: manual_pages_test.sh ZELLWERK_RUN MAN_DIR} MAN_DIR=${2:?}
command -v groff >/dev/null || { echo "SKIP: groff is not installed"; exit 77; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for page in "$MAN_DIR"/zellwerk.6 "$MAN_DIR"/zellwerk-run.6; do
    warnings=$(LC_ALL=C.UTF-8 groff -k -Kutf-8 -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

rendered=$(LC_ALL=C.UTF-8 groff -k -Kutf-8 -man -Tutf8 "$MAN_DIR/zellwerk-run.6" 2>/dev/null | sed 's/.\x08//g')
for option in $("$RUN" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$rendered" || fail "zellwerk-run(6) does not describe $option"
done

[ "$failures" -eq 0 ] && echo "PASS" || exit 1
