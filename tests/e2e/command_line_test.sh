#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# command_line_test.sh ZELLWERK
# The window program's command line, with no display: --help and --version print to standard
# output and end with status 0; an unknown option or a second file is refused on standard error
# with status 2. None of them opens a window: without a display the toolkit would end the program
# with a message of its own instead.
set -u
readonly ZELLWERK=${1:?usage: command_line_test.sh ZELLWERK}
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect NAME STATUS STDOUT_PATTERN STDERR_PATTERN ARGUMENT...: the status, and each output
# matching its extended regular expression (an empty pattern: the output is empty).
expect() {
    local name=$1 status=$2 out=$3 err=$4 found; shift 4
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$ZELLWERK" "$@" >"$work/out" 2>"$work/err"
    found=$?
    [ "$found" -eq "$status" ] || fail "$name: status $found, not $status ($(cat "$work/err"))"
    matches "$out" "$work/out" || fail "$name: standard output: $(cat "$work/out")"
    matches "$err" "$work/err" || fail "$name: standard error: $(cat "$work/err")"
}
matches() { if [ -z "$1" ]; then [ ! -s "$2" ]; else grep -qzE -- "$1" "$2"; fi; }

readonly SYNOPSIS='使い方: zellwerk \[ファイル\]'
expect "--help" 0 "^$SYNOPSIS.*--version  版を書きます。"$'\n''$' '' --help
expect "-h" 0 "^$SYNOPSIS" '' -h
expect "--version" 0 '^zellwerk \(Zellwerk ver\.0\.26\)'$'\n''$' '' --version
expect "--version before a file" 0 '^zellwerk \(Zellwerk ver' '' --version gun.rle
expect "unknown option" 2 '' "^zellwerk: 不明なオプションです: --bogus"$'\n'"$SYNOPSIS.*詳しくは zellwerk --help" \
    --bogus
expect "two files" 2 '' "^zellwerk: ファイルの指定が多すぎます: b\.rle"$'\n'"$SYNOPSIS" a.rle b.rle

[ "$failures" -eq 0 ] && echo "PASS" || exit 1
