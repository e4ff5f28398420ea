#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# installed_package_check.sh PACKAGE.deb SEND_CLOSE_REQUEST
# Checks the Debian package on this machine, as root: it installs with apt-get (pulling in its
# dependencies), the menu entry starts the installed program for an unprivileged user and for
# root, closing the window writes Config.ini into that user's own data directory and never into
# /usr/bin, and apt-get remove takes away every file the package brought.
# Changes the system: not a CTest test. Exit status 0 passed, 1 failed.
set -u
readonly DEB=${1:?usage: installed_package_check.sh PACKAGE.deb SEND_CLOSE_REQUEST}
readonly SEND_CLOSE_REQUEST=${2:?}
# shellcheck source-path=SCRIPTDIR source=../e2e/x_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_server.sh"
readonly ID=io.github.zellwerk.Zellwerk
# Where QStandardPaths::AppDataLocation puts the data of a program named zellwerk.
readonly DATA_DIR=.local/share/zellwerk

[ "$(id -u)" -eq 0 ] || { echo "FAIL: run this as root"; exit 1; }
dpkg-query -W -f='${Status}' zellwerk 2>/dev/null | grep -q "ok installed" &&
    { echo "FAIL: zellwerk is already installed"; exit 1; }
for tool in apt-get Xvfb xdotool gio runuser; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d) && chmod 755 "$work"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
note() { echo "-- $*"; }

note "installing $DEB"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$(realpath "$DEB")" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install failed"; }
dpkg-query -L zellwerk | while read -r path; do [ -d "$path" ] || echo "$path"; done >"$work/files"
note "$(wc -l <"$work/files") files installed"
for path in /usr/bin/zellwerk /usr/bin/zellwerk-run /usr/share/applications/$ID.desktop; do
    grep -qx "$path" "$work/files" || fail "$path is not in the package"
done

start_private_x_server "$work" || fail "$x_server_error"

# Starts the program through its menu entry as USER with a fresh home, closes its window the way
# a window manager does, and checks where Config.ini went.
run_as() {
    local user=$1 home=$work/home-$1 window="" pid
    mkdir -p "$home" && chown "$user:" "$home"
    runuser -u "$user" -- env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
        gio launch "/usr/share/applications/$ID.desktop" >/dev/null 2>&1 ||
        fail "the menu entry did not start ($user)"
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^ZELLWERK ver' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window appeared at the start as $user"
    pid=$(xdotool getwindowpid "$window")
    [ "$(ps -o user= -p "$pid")" = "$user" ] || fail "the window is not the program of $user"
    [ "$(readlink "/proc/$pid/exe")" = /usr/bin/zellwerk ] || fail "the window is not /usr/bin/zellwerk"
    "$SEND_CLOSE_REQUEST" "$window" || fail "the close request could not be sent ($user)"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end ($user)"
    [ -f "$home/$DATA_DIR/Config.ini" ] || fail "no Config.ini in ~/$DATA_DIR ($user)"
    [ "$(stat -c %U "$home/$DATA_DIR/Config.ini")" = "$user" ] || fail "Config.ini not owned by $user"
    [ -e /usr/bin/Config.ini ] && fail "Config.ini was written into /usr/bin ($user)"
    note "$user: settings in ~/$DATA_DIR/Config.ini ($(tr -d '\r' <"$home/$DATA_DIR/Config.ini" | tr '\n' ' '))"
}
run_as nobody
run_as root

note "removing the package"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q zellwerk >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get remove failed"; }
dpkg-query -W -f='${Status}' zellwerk 2>/dev/null | grep -q "ok installed" && fail "still installed"
left=$(while read -r path; do [ -e "$path" ] && echo "$path"; done <"$work/files")
[ -z "$left" ] || fail "left after removal: $left"
[ -e /usr/share/zellwerk ] && fail "/usr/share/zellwerk is left after removal"
echo "PASS: $DEB installs, starts from its menu entry, keeps settings per user, removes cleanly"
