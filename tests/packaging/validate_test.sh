#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# validate_test.sh desktop|metainfo FILE
# The menu entry passes desktop-file-validate, the AppStream metainfo passes
# `appstreamcli validate` (offline), both without errors or warnings.
# Exit status: 0 valid, 1 not valid, 77 skipped (the validator is not installed).
set -u
readonly KIND=${1:?usage: validate_test.sh desktop|metainfo FILE} FILE=${2:?}

case "$KIND" in
    desktop) tool=desktop-file-validate; command=(desktop-file-validate "$FILE") ;;
    metainfo) tool=appstreamcli; command=(appstreamcli validate --no-net --explain "$FILE") ;;
    *) echo "unknown kind: $KIND"; exit 2 ;;
esac
command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }

output=$("${command[@]}" 2>&1); status=$?
echo "$output"
# desktop-file-validate reports warnings with exit status 0; they count as failures here.
if [ "$status" -ne 0 ] || grep -qiE '(^|: )(error|warning)' <<<"$output"; then
    echo "FAIL: $FILE is not valid"
    exit 1
fi
echo "PASS: $FILE"
