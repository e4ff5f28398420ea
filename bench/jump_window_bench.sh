#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# jump_window_bench.sh ZELLWERK SOUP.rle
# 指定の世代へ進む in the real window: the program, from a copy in a fresh folder, opens SOUP.rle
# (tests/run/fixtures/soup-200.rle, a half-live 200-cell soup) in a private X server; Ctrl+Shift+N,
# 1000000000000 typed, then the time from Return until the dialog has closed, polled every 10 ms.
# Five runs, each in a new program.
set -u
readonly ZELLWERK=${1:?usage: jump_window_bench.sh ZELLWERK SOUP.rle}
readonly SOUP=${2:?}
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/x_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/x_server.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/zellwerk-jump-bench.XXXXXX")
xvfb_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool bc; do
    command -v "$tool" >/dev/null || { echo "jump_window_bench.sh: $tool is not installed" >&2; exit 1; }
done
start_private_x_server "$work" || { echo "jump_window_bench.sh: $x_server_error" >&2; exit 1; }
mkdir -p "$work/app" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$ZELLWERK" "$work/app/zellwerk"
cp "$SOUP" "$work/app/soup.rle"
# A Config.ini without AutoChangeSize: the board takes the RLE's :T200,200.
printf 'Size=60' >"$work/app/Config.ini"

# window_named PATTERN: the program's visible window whose name matches, once there.
window_named() {
    local found="" _
    for _ in $(seq 200); do
        found=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n 1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.05
    done
    return 1
}

for run in 1 2 3 4 5; do
    (cd "$work/app" && exec env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        QT_QPA_PLATFORM=xcb ./zellwerk soup.rle >>"$work/app.log" 2>&1) &
    app_pid=$!
    window=$(window_named '^ZELLWERK ver') || { echo "no window" >&2; exit 1; }
    sleep 1  # the soup opened and drawn
    timeout 10 xdotool windowfocus --sync "$window" key ctrl+shift+n
    dialog=$(window_named '^指定の世代へ進む$') || { echo "no jump dialog" >&2; exit 1; }
    sleep 0.5  # a dialog just mapped may not take keys yet
    timeout 10 xdotool windowfocus --sync "$dialog" type --delay 20 "1000000000000"
    start=$(date +%s.%N)
    timeout 10 xdotool windowfocus --sync "$dialog" key Return
    for _ in $(seq 3000); do
        xdotool search --all --onlyvisible --pid "$app_pid" --name '^指定の世代へ進む$' >/dev/null 2>&1 ||
            break
        sleep 0.01
    done
    end=$(date +%s.%N)
    if xdotool search --all --onlyvisible --pid "$app_pid" --name '^指定の世代へ進む$' >/dev/null 2>&1; then
        echo "jump_window_bench.sh: the jump dialog did not close" >&2
        exit 1
    fi
    printf 'jump to generation 10^12 in the window, run %d: %.3f s from Return to the dialog closed\n' \
        "$run" "$(echo "$end - $start" | bc)"
    kill "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=""
done
