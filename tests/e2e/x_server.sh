# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# shellcheck disable=SC2034  # x_server_error is read by the scripts that source this file
# Sourced by the bash scripts that need a private X server (the end-to-end test, the package check).
#
# start_private_x_server DIR: starts Xvfb on the first free display (-displayfd: the server picks
# it and reports it), waits until it accepts connections, and sets DISPLAY and xvfb_pid; its log
# goes to DIR/xvfb.log. -noreset: without it the server resets whenever its last client leaves, and
# a client connecting during that reset is refused, as a program started right after another one
# ended would be. Returns 1 when the server did not start (x_server_error says why), 2 when it
# started but refused connections.
start_private_x_server() {
    local dir=$1 tries
    xvfb_pid="" x_server_error=""
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for ((tries = 100; tries > 0; tries--)); do
        [ -s "$dir/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! [ -s "$dir/display" ]; then
        x_server_error="Xvfb reported no display within 10 s (log: $(tr '\n' ' ' <"$dir/xvfb.log"))"
        return 1
    fi
    DISPLAY=":$(head -n 1 "$dir/display")"
    export DISPLAY
    for ((tries = 100; tries > 0; tries--)); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    x_server_error="Xvfb on $DISPLAY accepted no connection within 10 s (log: $(tr '\n' ' ' <"$dir/xvfb.log"))"
    return 2
}
