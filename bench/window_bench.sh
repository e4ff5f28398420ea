#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# window_bench.sh ZELLWERK WINDOW_BENCH
# The window's memory and processor use in private X servers (Xvfb -displayfd). On a 2048 x 2048
# screen, where 200 cells of 8 pixels fit without scrolling:
#   memory   the program itself, started from a copy in a fresh folder whose Config.ini holds
#            Size=99999999999 (the largest board, 4094 cells of 8 px): peak resident size
#            (VmHWM) once its window is shown and drawn.
#   pace     window_bench: a random 200 x 200 board of 8 px run at 10 ms for 20 s.
#   idle     window_bench: the default board (60 cells of 8 px) run at 500 ms for 30 s.
# On a 2200 x 2200 screen, where 1024 cells of 2 pixels fit:
#   large    window_bench: a random 1024 x 1024 board of 2 px run at 10 ms for 10 s, and the X
#            server's processor time meanwhile (from its start to its end) as a share of one core.
#   step     (with ZELLWERK_RUN) the same at a step of 1024, then zellwerk-run with its default
#            threads making as many generations of the same board (saved before the run): the
#            generations per second of each, and the window's as a share of zellwerk-run's.
set -u
readonly ZELLWERK=${1:?usage: window_bench.sh ZELLWERK WINDOW_BENCH [ZELLWERK_RUN]}
readonly WINDOW_BENCH=${2:?}
readonly ZELLWERK_RUN=${3:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/zellwerk-window-bench.XXXXXX")
xvfb_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

command -v Xvfb >/dev/null || { echo "window_bench.sh: Xvfb is not installed" >&2; exit 1; }
# start_xvfb WIDTHxHEIGHT: a new X server with a screen of that size, in DISPLAY.
# -noreset: the server stays as it is when the program, its last client, ends.
start_xvfb() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 "$1x24" -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
}
stop_xvfb() {
    kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""
}
# The X server's user and system time so far, in clock ticks.
xvfb_ticks() { awk '{ print $14 + $15 }' "/proc/$xvfb_pid/stat"; }

start_xvfb 2048x2048
export QT_QPA_PLATFORM=xcb
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

mkdir -p "$work/app"
cp "$ZELLWERK" "$work/app/zellwerk"
printf 'Size=99999999999\r\n' >"$work/app/Config.ini"
(cd "$work/app" && exec ./zellwerk >"$work/app.log" 2>&1) &
app_pid=$!
shown=""
for _ in $(seq 200); do
    xdotool search --onlyvisible --pid "$app_pid" --name '^ZELLWERK' >/dev/null 2>&1 && { shown=1; break; }
    sleep 0.1
done
[ -n "$shown" ] || { cat "$work/app.log"; echo "no window of the program appeared" >&2; exit 1; }
sleep 3
echo "largest board (Config.ini Size=99999999999, 4094 cells of 8 px):" \
    "$(grep -E 'VmHWM|VmRSS' "/proc/$app_pid/status" | tr -s ' \t' ' ' | paste -sd ',')"
kill "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=""

"$WINDOW_BENCH" 200 8 10 20
"$WINDOW_BENCH" 60 8 500 30
stop_xvfb

start_xvfb 2200x2200
ticks=$(xvfb_ticks) started=$(date +%s.%N)
"$WINDOW_BENCH" 1024 2 10 10
awk -v ticks="$(( $(xvfb_ticks) - ticks ))" -v hz="$(getconf CLK_TCK)" -v started="$started" \
    -v ended="$(date +%s.%N)" \
    'BEGIN { printf "X server meanwhile: %.1f %% of one core\n", 100 * ticks / hz / (ended - started) }'

# seconds COMMAND...: the wall-clock seconds COMMAND takes, its output dropped.
seconds() {
    local started
    started=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    awk -v started="$started" -v ended="$(date +%s.%N)" 'BEGIN { printf "%.3f", ended - started }'
}
if [ -n "$ZELLWERK_RUN" ]; then
    "$WINDOW_BENCH" 1024 2 10 10 1024 "$work/soup.life" | tee "$work/step.txt"
    window_rate=$(sed -n 's/.* = \([0-9.]*\) per second.*/\1/p' "$work/step.txt")
    generations=$(sed -n 's/.*: \([0-9]*\) generations in.*/\1/p' "$work/step.txt")
    # zellwerk-run makes runs of more than 1000 generations through its repeat watch, and
    # from a repeat on by arithmetic; runs of 1000 each from the last one's board make every
    # generation, as the window does. Before each, a run of 0 generations of the same board times
    # the reading and writing, which is taken off.
    runs=$(((generations + 999) / 1000)) run=0 io=0
    cp "$work/soup.life" "$work/chain.life"
    for ((i = 0; i < runs; ++i)); do
        io=$(awk -v sum="$io" -v t="$(seconds "$ZELLWERK_RUN" --generations 0 "$work/chain.life" "$work/out.life")" 'BEGIN { print sum + t }')
        run=$(awk -v sum="$run" -v t="$(seconds "$ZELLWERK_RUN" --generations 1000 "$work/chain.life" "$work/out.life")" 'BEGIN { print sum + t }')
        mv "$work/out.life" "$work/chain.life"
    done
    awk -v g="$((runs * 1000))" -v run="$run" -v io="$io" -v window="$window_rate" 'BEGIN {
        rate = g / (run - io)
        printf "zellwerk-run, default threads, the same board: %d generations in runs of 1000 in %.2f s (%.2f s of it reading and writing the file) = %.1f per second; the window at step 1024 makes %.2f of that\n", g, run, io, rate, window / rate }'
fi
stop_xvfb
