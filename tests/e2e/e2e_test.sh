#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# e2e_test.sh ZELLWERK SEND_CLOSE_REQUEST DRAG_FILE SCENARIO [ZELLWERK_RUN]
# Runs the built program as a new user meets it: a copy of the executable in a fresh folder (so
# Config.ini lands beside it), in a private X server, driven from outside with xdotool and checked
# through screenshots and the bytes of Config.ini.
# Scenarios:
#   first-run      draw a blinker, run it until it turns, stop it, close the window: Config.ini
#                  holds the seven defaults.
#   foreign-lines  a Config.ini with comments, a section and foreign keys keeps them through a
#                  close; a later Quit (Ctrl+Q) leaves the file as it was, byte for byte.
#   step-undo      one generation of a drawn blinker with Ctrl+N, undone with Ctrl+Z and made
#                  again with Ctrl+Y.
#   open-rle       an RLE file opened through the real Open dialog lands in the middle of the
#                  board; Ctrl+N makes one generation of it and Ctrl+Z undoes it.
#   command-line-open     `zellwerk ../patterns/glider.rle` shows the glider in the middle of the
#                  board and the live count of five drawn cells; Ctrl+Z undoes the opening.
#   command-line-refusal  `zellwerk bad.rle` (no pattern) shows Open's message over the window,
#                  which then keeps its empty board and takes edits.
#   paste-click    a drawn blinker copied with Ctrl+C and pasted with Ctrl+V floats in its outline
#                  under the pointer, lands where it is clicked, and Ctrl+Z takes it away again.
#   copy-clipboard a drawn glider copied with Ctrl+C reads back from outside (xclip) as RLE from
#                  both the clipboard and the primary selection; an RLE text another program puts
#                  on the clipboard pastes with Ctrl+V and a click.
#   drop-file      an RLE file dragged from another program (XDND, a URL list, as a file manager
#                  drags it) and dropped on the board opens as Open opens it; Ctrl+Z undoes it.
#   select-clear   a Shift drag over a drawn blinker selects it in an outline without drawing;
#                  Delete clears the selected cells alone, Ctrl+Z brings them back.
#   select-turn    an L drawn and selected with a margin by a Shift drag turns clockwise with >
#                  and back with <, each turn as the board on screen shows it.
#   view-moves     a drawn cell: Ctrl+wheel over it zooms one step, F shows it at 30 pixels in the
#                  middle of the scroll area's view, and the wheel, an arrow key and a drag with
#                  Ctrl move the view, the cell staying the only live one.
#   jump-far       a half-live 200-cell soup opened from the command line goes to generation 10^12
#                  with Ctrl+Shift+N; saved, it is the board zellwerk-run --generations
#                  1000000000000 writes from the same file; after Ctrl+Z the soup itself is saved.
#   hyperspeed     +, Shift+= and the keypad's + make the step 8 (the caption ends in ×8); an
#                  R-pentomino run with 繰り返しで停止 ends at the generation zellwerk-run
#                  --until-cycle names (not a multiple of 8); - and the keypad's - halve the step;
#                  Save writes the board as RLE with the generation in its #CXRLE line.
# Exit status: 0 passed, 1 failed, 77 skipped (no X server can be started here).
set -u

readonly SKIP=77
readonly ZELLWERK=${1:?usage: e2e_test.sh ZELLWERK SEND_CLOSE_REQUEST DRAG_FILE SCENARIO [ZELLWERK_RUN]}
readonly SEND_CLOSE_REQUEST=${2:?}
readonly DRAG_FILE=${3:?}
readonly SCENARIO=${4:?}
readonly ZELLWERK_RUN=${5:-}  # the headless runner, for the scenarios that compare with it
# shellcheck source-path=SCRIPTDIR source=x_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/x_server.sh"

# The default layout: 60 cells of 8 pixels; the board `back` sits under the menu bar at the left.
readonly CELLS=60 PITCH=8
readonly SIDE=$((CELLS * PITCH + 8))
readonly LIVE="0,192,0" DEAD="224,224,224" WHITE="255,255,255"
# Controls in the command frame, which sits 4 pixels below the board, 8 pixels from the left.
readonly FRAME_LEFT=8 FRAME_GAP=4
readonly START_X=$((FRAME_LEFT + 8 + 28)) STOP_X=$((FRAME_LEFT + 72 + 28)) BUTTON_DY=$((16 + 12))
# The right arrow of the speed slider (8, 56, 137 x 17 in the frame): one click adds 1 ms.
readonly SPEED_UP_X=$((FRAME_LEFT + 8 + 137 - 6)) SPEED_UP_DY=$((56 + 8))

work=$(mktemp -d "${TMPDIR:-/tmp}/zellwerk-e2e.XXXXXX")
xvfb_pid="" app_pid="" failed=0 menu_height="" window="" app_starts=0
helper_pids=()  # other X clients a scenario started (xclip, drag_file); they end with the test

cleanup() {
    local pid
    for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if [ "$failed" -eq 0 ]; then rm -rf "$work"; else echo "kept for inspection: $work"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$work/app.log" ] && { echo "the program's output:"; cat "$work/app.log"; }
    [ -s "$work/helpers.log" ] && { echo "the helpers' output:"; cat "$work/helpers.log"; }
    [ -s "$work/xvfb.log" ] && { echo "the X server's output:"; cat "$work/xvfb.log"; }
    [ -n "$xvfb_pid" ] && ! running "$xvfb_pid" && echo "the X server has ended"
    failed=1
    exit 1
}
note() { echo "-- $*"; }

# Polls COMMAND... every 0.1 s for up to SECONDS; true once it succeeds.
wait_until() {
    local seconds=$1; shift
    local tries=$((seconds * 10))
    while [ "$tries" -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# True while the child process PID runs (one that has ended but not been waited for is a zombie).
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null)
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

start_x_server() {
    command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit "$SKIP"; }
    start_private_x_server "$work"
    case $? in
        0) note "X server on $DISPLAY" ;;
        1) echo "SKIP: $x_server_error"; exit "$SKIP" ;;
        *) fail "$x_server_error" ;;
    esac
}

# A copy of the executable in a folder of its own: the portable place for Config.ini.
prepare_app_dir() {
    mkdir -p "$work/app" "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    cp "$ZELLWERK" "$work/app/zellwerk"
}

app_window() { window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^ZELLWERK ver' 2>/dev/null | head -n 1); [ -n "$window" ]; }

# start_app [ARGUMENT...]: the program started in its folder with the arguments given.
start_app() {
    window="" menu_height="" app_starts=$((app_starts + 1))
    local start="start $app_starts of the program"
    (cd "$work/app" && exec env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        QT_QPA_PLATFORM=xcb ./zellwerk "$@" >>"$work/app.log" 2>&1) &
    app_pid=$!
    wait_until 20 eval 'app_window || ! running "$app_pid"'
    [ -n "$window" ] || fail "$start: no window of the program appeared"
    wait_until 10 find_menu_height || fail "$start: the board was not drawn"
    note "$start: window $window, board top at $menu_height"
}

# Ends when the program has ended by itself; its exit status must be 0.
wait_for_app_end() {
    wait_until 10 eval '! running "$app_pid"' || fail "the program did not end ($1)"
    wait "$app_pid"; local status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status ($1)"
}

shoot() { import -window "$window" "$work/shot.png" 2>/dev/null; }

# "R,G,B" of each pixel X Y ... of the last screenshot, one per line.
pixels() {
    local format=""
    while [ $# -ge 2 ]; do
        format+="%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]\n"
        shift 2
    done
    convert "$work/shot.png" -format "$format" info:
}

# The menu bar's height: going down the middle of column 0, the first dead-coloured pixel right
# below a white one is the top of cell (0, 0), 4 pixels below the top of the board.
find_menu_height() {
    shoot || return 1
    local y
    y=$(convert "$work/shot.png" -crop 1x200+$((4 + PITCH / 2))+0 +repage -depth 8 txt:- |
        awk -F'[:,()]' '/^0,/ { colour = $4 "," $5 "," $6
                                if (colour == "224,224,224" && previous == "255,255,255") { print $2; exit }
                                previous = colour }')
    [ -n "$y" ] || return 1
    menu_height=$((y - 4))
}

# Window coordinates of the middle of cell (X, Y).
cell_x() { echo $((4 + $1 * PITCH + PITCH / 2 - 1)); }
cell_y() { echo $((menu_height + 4 + $1 * PITCH + PITCH / 2 - 1)); }

click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
click_cell() { click_at "$(cell_x "$1")" "$(cell_y "$2")"; }
frame_top() { echo $((menu_height + SIDE + FRAME_GAP)); }

# The number of board pixels in the live colour in the last screenshot.
live_pixels() {
    convert "$work/shot.png" -crop "${SIDE}x${SIDE}+0+${menu_height}" +repage \
        -fill black +opaque "rgb($LIVE)" -fill white -opaque "rgb($LIVE)" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

# True when the board on screen shows exactly the live cells "X,Y" ...: each drawn as a square
# of PITCH-1 pixels in the live colour with a white gap after it, and no other live pixel.
board_shows() {
    shoot || return 1
    [ "$(live_pixels)" -eq $(($# * (PITCH - 1) * (PITCH - 1))) ] || return 1
    local cell x y left top
    for cell in "$@"; do
        x=${cell%,*} y=${cell#*,}
        left=$((4 + x * PITCH)) top=$((menu_height + 4 + y * PITCH))
        [ "$(pixels $left $top $((left + PITCH - 2)) $((top + PITCH - 2)) \
                    $((left + PITCH - 1)) $((top + PITCH - 1)) | tr '\n' ' ')" = \
          "$LIVE $LIVE $WHITE " ] || return 1
    done
}

board_digest() { shoot && convert "$work/shot.png" -crop "${SIDE}x${SIDE}+0+${menu_height}" +repage rgb:- | md5sum; }

# The bytes of Config.ini against the lines given: CR LF between lines, none after the last.
expect_config() {
    local what=$1; shift
    local line separator=""
    for line in "$@"; do printf '%s%s' "$separator" "$line"; separator=$'\r\n'; done >"$work/expected.ini"
    cmp -s "$work/expected.ini" "$work/app/Config.ini" || {
        echo "expected:"; od -c "$work/expected.ini" | tail -n 6
        echo "found:"; od -c "$work/app/Config.ini" 2>&1 | tail -n 6
        fail "Config.ini $what"; }
}

# Nothing but the program and Config.ini is left in its folder (no temporary files).
expect_only_config_beside_app() {
    local listing
    listing=$(cd "$work/app" && ls -A | tr '\n' ' ')
    [ "$listing" = "Config.ini zellwerk " ] || fail "unexpected files beside the program: $listing"
}

readonly HORIZONTAL=("29,30" "30,30" "31,30") VERTICAL=("30,29" "30,30" "30,31")

scenario_first_run() {
    start_app
    board_shows || fail "the first board is not empty"
    pixels "$(cell_x 0)" "$(cell_y 0)" 1 $((menu_height + 1)) >"$work/colours"
    [ "$(tr '\n' ' ' <"$work/colours")" = "$DEAD $WHITE " ] ||
        fail "dead cells or margin in the wrong colour: $(tr '\n' ' ' <"$work/colours")"

    note "drawing a blinker with left clicks"
    for cell in "${HORIZONTAL[@]}"; do click_cell "${cell%,*}" "${cell#*,}"; done
    wait_until 5 board_shows "${HORIZONTAL[@]}" || fail "the drawn blinker is not on the board"

    note "Start: the blinker turns and turns back"
    click_at "$START_X" $(($(frame_top) + BUTTON_DY))
    wait_until 10 board_shows "${VERTICAL[@]}" || fail "the blinker did not turn after Start"
    wait_until 10 board_shows "${HORIZONTAL[@]}" || fail "the blinker did not turn back"

    note "Stop: the board stays as it is"
    click_at "$STOP_X" $(($(frame_top) + BUTTON_DY))
    sleep 0.3
    local before after
    before=$(board_digest)
    sleep 1.6  # more than three generations at the default wait of 500 ms
    after=$(board_digest)
    [ "$before" = "$after" ] || fail "the board still changes after Stop"
    board_shows "${HORIZONTAL[@]}" || board_shows "${VERTICAL[@]}" ||
        fail "the stopped board is not a blinker"

    note "closing the window through a close request"
    "$SEND_CLOSE_REQUEST" "$window" || fail "the close request could not be sent"
    wait_for_app_end "close request"
    expect_config "after the first close" \
        Size=60 AreaSize=8 AreaR=0 AreaG=192 AreaB=0 AutoChangeSize=0 Wait=500
    expect_only_config_beside_app
}

scenario_foreign_lines() {
    # A comment in Shift_JIS (from an older Windows installation), one in UTF-8, a section line,
    # foreign keys, a commented-out key, blanks around a key, and a final line end.
    printf '%s\r\n' \
        $'# \x90\xdd\x92\xe8 (Shift_JIS)' '# 設定ファイル' '[Main]' ' Size = 60 ' '#Wait=100' \
        'Theme=dark' 'Wait=500' 'Name=[x]' '' '  Player = 太郎  ' >"$work/app/Config.ini"
    local kept=($'# \x90\xdd\x92\xe8 (Shift_JIS)' '# 設定ファイル' '[Main]')

    start_app
    note "changing the wait with the slider's arrow, then closing"
    click_at "$SPEED_UP_X" $(($(frame_top) + SPEED_UP_DY))
    sleep 0.5
    "$SEND_CLOSE_REQUEST" "$window" || fail "the close request could not be sent"
    wait_for_app_end "close request"
    # Keys of the seven are rewritten in place, every other line stays; the missing keys follow
    # in their order. A file without AutoChangeSize turns resizing on.
    expect_config "after a close with foreign lines" \
        "${kept[@]}" 'Size=60' '#Wait=100' 'Theme=dark' 'Wait=501' 'Name=[x]' '' \
        '  Player = 太郎  ' 'AreaSize=8' 'AreaR=0' 'AreaG=192' 'AreaB=0' 'AutoChangeSize=1'
    cp "$work/app/Config.ini" "$work/before-quit.ini"

    start_app
    note "changing the wait and a cell, then Quit with Ctrl+Q"
    click_at "$SPEED_UP_X" $(($(frame_top) + SPEED_UP_DY))
    click_cell 5 5
    wait_until 5 board_shows "5,5" || fail "the clicked cell is not on the board"
    timeout 10 xdotool windowfocus --sync "$window" key ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
    cmp -s "$work/before-quit.ini" "$work/app/Config.ini" || fail "Quit changed Config.ini"
    expect_only_config_beside_app
}

# Types KEYS (xdotool names) into the program's window.
type_keys() { timeout 10 xdotool windowfocus --sync "$window" key "$@"; }

scenario_step_undo() {
    start_app
    note "drawing a blinker, one generation with Ctrl+N"
    for cell in "${HORIZONTAL[@]}"; do click_cell "${cell%,*}" "${cell#*,}"; done
    wait_until 5 board_shows "${HORIZONTAL[@]}" || fail "the drawn blinker is not on the board"
    type_keys ctrl+n || fail "Ctrl+N could not be typed"
    wait_until 5 board_shows "${VERTICAL[@]}" || fail "Ctrl+N did not make one generation"
    sleep 1.1  # two generations' time at the default wait: a run would have turned it back
    board_shows "${VERTICAL[@]}" || fail "the board went on changing after Ctrl+N"

    note "Ctrl+Z undoes the generation, Ctrl+Y makes it again"
    type_keys ctrl+z || fail "Ctrl+Z could not be typed"
    wait_until 5 board_shows "${HORIZONTAL[@]}" || fail "Ctrl+Z did not bring back the blinker"
    type_keys ctrl+y || fail "Ctrl+Y could not be typed"
    wait_until 5 board_shows "${VERTICAL[@]}" || fail "Ctrl+Y did not make the generation again"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

# The window of the program titled $1, once it is shown (a dialog of the program).
dialog_window() {
    local found
    found=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n 1)
    [ -n "$found" ] && echo "$found"
}

scenario_open_rle() {
    # A blinker as RLE, 3 x 1: centred on the 60-cell board at columns 28 to 30 of row 29.
    printf '#N Blinker\r\nx = 3, y = 1, rule = B3/S23\r\n3o!\r\n' >"$work/app/blinker.rle"
    local centred=("28,29" "29,29" "30,29") turned=("29,28" "29,29" "29,30") dialog=""
    start_app
    note "Ctrl+O, blinker.rle typed into the Open dialog"
    type_keys ctrl+o || fail "Ctrl+O could not be typed"
    wait_until 10 eval 'dialog="$(dialog_window "^ファイルを開く$")"' || fail "the Open dialog did not appear"
    timeout 10 xdotool windowfocus --sync "$dialog" type --delay 20 "blinker.rle" ||
        fail "the file name could not be typed"
    timeout 10 xdotool windowfocus --sync "$dialog" key Return || fail "Return could not be typed"
    wait_until 10 eval '! dialog_window "^ファイルを開く$" >/dev/null' || fail "the Open dialog did not close"
    wait_until 5 board_shows "${centred[@]}" || fail "the RLE blinker is not in the middle of the board"

    note "Ctrl+N makes one generation, Ctrl+Z undoes it"
    type_keys ctrl+n || fail "Ctrl+N could not be typed"
    wait_until 5 board_shows "${turned[@]}" || fail "Ctrl+N did not turn the opened blinker"
    type_keys ctrl+z || fail "Ctrl+Z could not be typed"
    wait_until 5 board_shows "${centred[@]}" || fail "Ctrl+Z did not bring back the opened blinker"
    type_keys ctrl+z || fail "Ctrl+Z could not be typed"
    wait_until 5 board_shows || fail "a second Ctrl+Z did not undo the Open"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

# The program's caption is $1.
caption_is() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]; }

# rule_typed RULE: 実行 → 規則… from the keyboard, RULE typed over the text field's, and Return (OK).
rule_typed() {
    local dialog=""
    type_keys alt+r l || fail "alt+r l could not be typed"
    wait_until 10 eval 'dialog="$(dialog_window "^規則$")"' || fail "the rule dialog did not appear"
    timeout 10 xdotool windowfocus --sync "$dialog" key ctrl+a type --delay 20 "$1" ||
        fail "the rule could not be typed"
    timeout 10 xdotool windowfocus --sync "$dialog" key Return || fail "Return could not be typed"
    wait_until 10 eval '! dialog_window "^規則$" >/dev/null' || fail "the rule dialog did not close"
}

scenario_rule() {
    local seven=(Size=60 AreaSize=8 AreaR=0 AreaG=192 AreaB=0 AutoChangeSize=0 Wait=500)
    start_app
    caption_is "ZELLWERK ver0.26" || fail "the first caption names a rule"
    note "規則…: HighLife typed, the caption names it, Config.ini keeps it at close"
    rule_typed "B36/S23"
    wait_until 5 caption_is "ZELLWERK ver0.26 B36/S23" || fail "the caption does not name HighLife"
    "$SEND_CLOSE_REQUEST" "$window" || fail "the close request could not be sent"
    wait_for_app_end "close request"
    expect_config "after choosing HighLife" "${seven[@]}" Rule=B36/S23

    note "read back at start; Conway's rule chosen again leaves the seven keys alone"
    start_app
    caption_is "ZELLWERK ver0.26 B36/S23" || fail "the rule was not read back at start"
    rule_typed "B3/S23"
    wait_until 5 caption_is "ZELLWERK ver0.26" || fail "the caption still names a rule"
    "$SEND_CLOSE_REQUEST" "$window" || fail "the close request could not be sent"
    wait_for_app_end "close request"
    expect_config "after choosing Conway's rule again" "${seven[@]}"
    expect_only_config_beside_app
}

# The outline of a floating pasted pattern: blue, one pixel left of and above its top-left square.
readonly OUTLINE="0,0,255"
outline_at_cell() {
    shoot || return 1
    [ "$(pixels $((4 + $1 * PITCH - 1)) $((menu_height + 4 + $2 * PITCH - 1)))" = "$OUTLINE" ]
}

scenario_paste_click() {
    local pasted=("9,10" "10,10" "11,10")
    start_app
    note "drawing a blinker, Ctrl+C, Ctrl+V"
    for cell in "${HORIZONTAL[@]}"; do click_cell "${cell%,*}" "${cell#*,}"; done
    wait_until 5 board_shows "${HORIZONTAL[@]}" || fail "the drawn blinker is not on the board"
    type_keys ctrl+c || fail "Ctrl+C could not be typed"
    type_keys ctrl+v || fail "Ctrl+V could not be typed"
    xdotool mousemove --window "$window" "$(cell_x 10)" "$(cell_y 10)" || fail "the pointer could not be moved"
    wait_until 5 outline_at_cell 9 10 || fail "the pasted blinker does not float at the pointer"

    note "a click places it, Ctrl+Z takes it away"
    click_cell 10 10
    wait_until 5 eval '! outline_at_cell 9 10' || fail "the outline stayed after the click"
    wait_until 5 board_shows "${HORIZONTAL[@]}" "${pasted[@]}" || fail "the pasted blinker was not placed"
    type_keys ctrl+z || fail "Ctrl+Z could not be typed"
    wait_until 5 board_shows "${HORIZONTAL[@]}" || fail "Ctrl+Z did not take the pasted blinker away"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

# A digest of the live count lblCount (328, 24, 65 x 17 in the frame) in a new screenshot.
count_digest() {
    shoot && convert "$work/shot.png" -crop "65x17+$((FRAME_LEFT + 328))+$(($(frame_top) + 24))" +repage rgb:- |
        md5sum
}
count_is() { [ "$(count_digest)" = "$1" ]; }

# A glider as RLE, 3 x 3, and its cells once centred on the 60-cell board (columns and rows 28
# to 30).
readonly GLIDER=("29,28" "30,29" "28,30" "29,30" "30,30")
write_glider_rle() {
    mkdir -p "$(dirname "$1")"
    printf '#N Glider\nx = 3, y = 3, rule = B3/S23\nbob$2bo$3o!\n' >"$1"
}

scenario_command_line_open() {
    write_glider_rle "$work/patterns/glider.rle"
    local glider=("${GLIDER[@]}") cell none five
    note "the count of five cells drawn by hand, to compare with"
    start_app
    none=$(count_digest)
    for cell in "${glider[@]}"; do click_cell "${cell%,*}" "${cell#*,}"; done
    wait_until 5 board_shows "${glider[@]}" || fail "the drawn glider is not on the board"
    wait_until 5 eval '! count_is "$none"' || fail "the live count did not change with five cells drawn"
    five=$(count_digest)
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"

    note "zellwerk ../patterns/glider.rle, relative to the working directory"
    start_app ../patterns/glider.rle
    wait_until 5 board_shows "${glider[@]}" || fail "the glider is not in the middle of the board"
    wait_until 5 count_is "$five" || fail "the live count shown is not the one of five cells"
    note "opening it was one undo step, as Open is: Ctrl+Z brings back the empty board, Ctrl+Y the glider"
    type_keys ctrl+z || fail "Ctrl+Z could not be typed"
    wait_until 5 board_shows || fail "Ctrl+Z did not bring back the board before the file"
    type_keys ctrl+y || fail "Ctrl+Y could not be typed"
    wait_until 5 board_shows "${glider[@]}" || fail "Ctrl+Y did not bring back the opened glider"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

scenario_command_line_refusal() {
    printf 'no pattern here\n' >"$work/app/bad.rle"
    local message=""
    start_app bad.rle
    wait_until 10 eval 'message="$(dialog_window "^Zellwerk$")"' || fail "Open's message did not appear"
    note "Open's message $message is shown; Return closes it"
    timeout 10 xdotool windowfocus --sync "$message" key Return || fail "Return could not be typed"
    wait_until 10 eval '! dialog_window "^Zellwerk$" >/dev/null' || fail "the message did not close"
    wait_until 5 board_shows || fail "the board is not the empty one after the refusal"
    click_cell 5 5
    wait_until 5 board_shows "5,5" || fail "the window takes no edit after the refusal"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

# start_helper COMMAND...: another X client in the background, ended with the test; it reads the
# function's standard input (<&0: started with & it would read /dev/null), its output goes to
# helpers.log.
start_helper() {
    env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$@" <&0 >>"$work/helpers.log" 2>&1 &
    helper_pids+=($!)
}

# True when SELECTION (clipboard, primary), read from outside the program, holds the bytes of FILE.
selection_holds() { timeout 5 xclip -o -selection "$1" 2>/dev/null | cmp -s - "$2"; }

scenario_copy_clipboard() {
    # The glider's box as RLE: named after the program, the rule with the board's torus.
    printf '#N Zellwerk\nx = 3, y = 3, rule = B3/S23:T60,60\nbo$2bo$3o!\n' >"$work/copied.rle"
    # An R-pentomino from another program, with CR LF and a comment; pasted with the pointer on
    # cell (10, 10) its 3 x 3 box has its top-left corner at (9, 9).
    printf '#C from another program\r\nx = 3, y = 3, rule = B3/S23\r\nb2o$2o$bo!\r\n' >"$work/outside.rle"
    local pasted=("10,9" "11,9" "9,10" "10,10" "10,11") cell
    start_app
    note "drawing a glider, Ctrl+C: the clipboard and the primary selection hold it as RLE"
    for cell in "${GLIDER[@]}"; do click_cell "${cell%,*}" "${cell#*,}"; done
    wait_until 5 board_shows "${GLIDER[@]}" || fail "the drawn glider is not on the board"
    type_keys ctrl+c || fail "Ctrl+C could not be typed"
    wait_until 5 selection_holds clipboard "$work/copied.rle" ||
        fail "the clipboard does not hold the glider's RLE: $(timeout 5 xclip -o -selection clipboard | od -c | head)"
    selection_holds primary "$work/copied.rle" ||
        fail "the primary selection does not hold the glider's RLE: $(timeout 5 xclip -o -selection primary | od -c | head)"

    note "another program's RLE on the clipboard, Ctrl+V, a click on cell (10, 10)"
    # -quiet keeps xclip in the foreground (so it can be ended) and logs each request it serves.
    start_helper xclip -quiet -i -selection clipboard <"$work/outside.rle"
    wait_until 5 selection_holds clipboard "$work/outside.rle" || fail "xclip did not take the clipboard"
    type_keys ctrl+v || fail "Ctrl+V could not be typed"
    xdotool mousemove --window "$window" "$(cell_x 10)" "$(cell_y 10)" || fail "the pointer could not be moved"
    wait_until 5 outline_at_cell 9 9 || fail "the pasted R-pentomino does not float at the pointer"
    click_cell 10 10
    wait_until 5 board_shows "${GLIDER[@]}" "${pasted[@]}" || fail "the R-pentomino was not placed beside the glider"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

helper_said() { grep -qx "$1" "$work/helpers.log" 2>/dev/null; }

# The window of drag_file, the last helper started, once it is shown.
drag_source=""
drag_source_window() {
    drag_source=$(xdotool search --all --onlyvisible --pid "${helper_pids[-1]}" --name '^drag_file$' 2>/dev/null | head -n 1)
    [ -n "$drag_source" ]
}

# Moves the held pointer over cell (10, 10), one pixel to and fro from one try to the next so that
# each try sends the drag's position anew; true once the program has taken the drag.
nudge=0
drag_taken_over_board() {
    nudge=$((1 - nudge))
    xdotool mousemove --window "$window" $(($(cell_x 10) + nudge)) "$(cell_y 10)"
    helper_said accepted
}

scenario_drop_file() {
    write_glider_rle "$work/patterns/glider.rle"
    start_app
    start_helper "$DRAG_FILE" "$work/patterns/glider.rle"
    wait_until 20 drag_source_window || fail "the window of drag_file did not appear"

    note "glider.rle dragged from window $drag_source onto the board and dropped"
    xdotool mousemove --window "$drag_source" 50 50 mousedown 1 || fail "the drag could not be started"
    wait_until 10 drag_taken_over_board || fail "the program did not take the dragged file"
    xdotool mouseup 1 || fail "the button could not be released"
    wait_until 10 helper_said dropped || fail "the drop did not end as dropped"
    wait_until 5 board_shows "${GLIDER[@]}" || fail "the dropped glider is not in the middle of the board"

    note "the drop was one undo step, as Open is"
    type_keys ctrl+z || fail "Ctrl+Z could not be typed"
    wait_until 5 board_shows || fail "Ctrl+Z did not bring back the board before the drop"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

window_name_is() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]; }

scenario_hyperspeed() {
    [ -x "$ZELLWERK_RUN" ] || fail "zellwerk-run is not given"
    printf '#N R-pentomino\nx = 3, y = 3, rule = B3/S23\nb2o$2o$bo!\n' >"$work/app/r.rle"
    printf '%s\r\n' AutoChangeSize=0 Wait=10 StopOnRepeat=1 >"$work/app/Config.ini"
    "$ZELLWERK_RUN" --until-cycle --json --side 60 "$work/app/r.rle" "$work/run.rle" \
        >"$work/run.json" 2>>"$work/helpers.log" || fail "zellwerk-run did not run the R-pentomino"
    local generations message="" dialog=""
    generations=$(sed -n 's/.*"generations":\([0-9]*\).*/\1/p' "$work/run.json")
    [ -n "$generations" ] && [ $((generations % 8)) -ne 0 ] ||
        fail "zellwerk-run's ending is no test of the step: $(cat "$work/run.json")"

    start_app r.rle
    note "+, Shift+= and the keypad's +: the step 8 in the caption"
    window_name_is "ZELLWERK ver0.26" || fail "the caption is not the plain one at first"
    type_keys plus shift+equal KP_Add || fail "the keys of 速く could not be typed"
    wait_until 5 window_name_is "ZELLWERK ver0.26 ×8" ||
        fail "the caption does not show the step: $(xdotool getwindowname "$window")"

    note "Start: the run ends where zellwerk-run --until-cycle ends, at generation $generations"
    click_at "$START_X" $(($(frame_top) + BUTTON_DY))
    wait_until 30 eval 'message="$(dialog_window "^Zellwerk$")"' || fail "the repeat was not told"
    timeout 10 xdotool windowfocus --sync "$message" key Return || fail "Return could not be typed"
    wait_until 10 eval '! dialog_window "^Zellwerk$" >/dev/null' || fail "the message did not close"
    window_name_is "ZELLWERK ver0.26 ×8" || fail "the caption lost the step"
    note "- and the keypad's -: the step 2, then - once more: the plain caption"
    type_keys minus KP_Subtract || fail "the keys of 遅く could not be typed"
    wait_until 5 window_name_is "ZELLWERK ver0.26 ×2" ||
        fail "the caption does not show the step 2: $(xdotool getwindowname "$window")"
    type_keys minus || fail "- could not be typed"
    wait_until 5 window_name_is "ZELLWERK ver0.26" ||
        fail "the caption does not go back: $(xdotool getwindowname "$window")"

    note "Ctrl+S, end.rle: the board and its generation"
    type_keys ctrl+s || fail "Ctrl+S could not be typed"
    wait_until 10 eval 'dialog="$(dialog_window "^ファイルを保存$")"' || fail "the Save dialog did not appear"
    timeout 10 xdotool windowfocus --sync "$dialog" type --delay 20 "end.rle" ||
        fail "the file name could not be typed"
    timeout 10 xdotool windowfocus --sync "$dialog" key Return || fail "Return could not be typed"
    wait_until 10 test -s "$work/app/end.rle" || fail "end.rle was not saved"
    [ "$(head -n 1 "$work/app/end.rle")" = "#CXRLE Gen=$generations" ] ||
        fail "the saved generation is not $generations: $(head -n 1 "$work/app/end.rle")"
    tail -n +2 "$work/app/end.rle" | cmp -s - "$work/run.rle" ||
        fail "the window's board is not zellwerk-run's: $(diff <(tail -n +2 "$work/app/end.rle") "$work/run.rle" | head)"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

# The outline of the selection: red, one pixel left of and above its top-left square.
readonly SELECTION_OUTLINE="255,0,0"
selection_outline_at_cell() {
    shoot || return 1
    [ "$(pixels $((4 + $1 * PITCH - 1)) $((menu_height + 4 + $2 * PITCH - 1)))" = "$SELECTION_OUTLINE" ]
}

# Drags with Shift and the left button from the middle of cell (X1, Y1) to that of cell (X2, Y2).
shift_drag_cells() {
    xdotool mousemove --window "$window" "$(cell_x "$1")" "$(cell_y "$2")" keydown shift \
        mousedown 1 mousemove --window "$window" "$(cell_x "$3")" "$(cell_y "$4")" \
        mouseup 1 keyup shift
}

scenario_select_clear() {
    local other=("10,10" "11,10")
    start_app
    note "drawing a blinker and two cells apart, selecting the blinker with a Shift drag"
    for cell in "${HORIZONTAL[@]}" "${other[@]}"; do click_cell "${cell%,*}" "${cell#*,}"; done
    wait_until 5 board_shows "${HORIZONTAL[@]}" "${other[@]}" || fail "the drawn cells are not on the board"
    shift_drag_cells 28 29 32 31 || fail "the Shift drag could not be made"
    wait_until 5 selection_outline_at_cell 28 29 || fail "no selection outline after the Shift drag"
    board_shows "${HORIZONTAL[@]}" "${other[@]}" || fail "the Shift drag changed cells"

    note "Delete clears the selection, Ctrl+Z brings it back"
    type_keys Delete || fail "Delete could not be typed"
    wait_until 5 board_shows "${other[@]}" || fail "Delete did not clear just the selected cells"
    type_keys ctrl+z || fail "Ctrl+Z could not be typed"
    wait_until 5 board_shows "${HORIZONTAL[@]}" "${other[@]}" || fail "Ctrl+Z did not bring back the blinker"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

scenario_select_turn() {
    # "OOO" over "O.." in the middle of a selection of 5 x 4 cells from (29, 29), one cell of
    # margin round it (the outline lies in the gaps at its edge): turned clockwise about the
    # selection's middle it is "OO", ".O", ".O" from the same corner.
    local shape=("30,30" "31,30" "32,30" "30,31") turned=("30,30" "31,30" "31,31" "31,32")
    start_app
    note "drawing an L, selecting it with a Shift drag"
    for cell in "${shape[@]}"; do click_cell "${cell%,*}" "${cell#*,}"; done
    wait_until 5 board_shows "${shape[@]}" || fail "the drawn L is not on the board"
    shift_drag_cells 29 29 33 32 || fail "the Shift drag could not be made"
    wait_until 5 selection_outline_at_cell 29 29 || fail "no selection outline after the Shift drag"

    note "> turns it clockwise, < back"
    type_keys greater || fail "> could not be typed"
    wait_until 5 board_shows "${turned[@]}" || fail "> did not turn the selection clockwise"
    type_keys less || fail "< could not be typed"
    wait_until 5 board_shows "${shape[@]}" || fail "< did not turn the selection back"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

# save_as NAME: Ctrl+S, the file's full path typed into the Save dialog.
save_as() {
    local dialog=""
    type_keys ctrl+s || fail "Ctrl+S could not be typed"
    wait_until 10 eval 'dialog="$(dialog_window "^ファイルを保存$")"' || fail "the Save dialog did not appear"
    timeout 10 xdotool windowfocus --sync "$dialog" type --delay 20 "$work/app/$1" ||
        fail "the file name could not be typed"
    timeout 10 xdotool windowfocus --sync "$dialog" key Return || fail "Return could not be typed"
    wait_until 10 eval '! dialog_window "^ファイルを保存$" >/dev/null' || fail "the Save dialog did not close"
    wait_until 10 test -s "$work/app/$1" || fail "$1 was not written"
}

scenario_jump_far() {
    [ -x "$ZELLWERK_RUN" ] || fail "zellwerk-run is not given"
    cp "$(dirname "${BASH_SOURCE[0]}")/../run/fixtures/soup-200.rle" "$work/app/soup.rle"
    "$ZELLWERK_RUN" --generations 1000000000000 "$work/app/soup.rle" "$work/far.life" 2>>"$work/helpers.log" ||
        fail "zellwerk-run could not make generation 10^12"
    "$ZELLWERK_RUN" --generations 0 "$work/app/soup.rle" "$work/start.life" 2>>"$work/helpers.log" ||
        fail "zellwerk-run could not write the soup"
    # Without AutoChangeSize the board takes the side of the RLE's :T200,200, as zellwerk-run does.
    printf 'Size=60' >"$work/app/Config.ini"
    local dialog=""
    start_app soup.rle
    note "Ctrl+Shift+N, 1000000000000 typed into the dialog"
    type_keys ctrl+shift+n || fail "Ctrl+Shift+N could not be typed"
    wait_until 10 eval 'dialog="$(dialog_window "^指定の世代へ進む$")"' || fail "the jump dialog did not appear"
    sleep 0.5  # a dialog just mapped may not take keys yet
    timeout 10 xdotool windowfocus --sync "$dialog" type --delay 20 "1000000000000" ||
        fail "the generation could not be typed"
    timeout 10 xdotool windowfocus --sync "$dialog" key Return || fail "Return could not be typed"
    wait_until 20 eval '! dialog_window "^指定の世代へ進む$" >/dev/null' || fail "the jump did not end"

    note "the board saved is zellwerk-run's generation 10^12"
    save_as far.life
    cmp -s "$work/far.life" "$work/app/far.life" || fail "the window's generation 10^12 is not zellwerk-run's"
    note "Ctrl+Z brings back the soup"
    type_keys ctrl+z || fail "Ctrl+Z could not be typed"
    save_as start.life
    cmp -s "$work/start.life" "$work/app/start.life" || fail "Ctrl+Z did not bring back the soup"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

# "WxH+X+Y" of the live-coloured pixels in a new screenshot of the whole window.
live_box() {
    shoot || return 1
    convert "$work/shot.png" -fill black +opaque "rgb($LIVE)" -fill white -opaque "rgb($LIVE)" \
        -format '%@' info:
}
live_box_is() { [ "$(live_box)" = "$1" ]; }
# Field N of that box: 1 its size, 2 its left, 3 its top.
live_box_field() { live_box | cut -d+ -f"$1"; }
live_box_size_is() { [ "$(live_box_field 1)" = "$1" ]; }
live_box_left_of() { [ "$(live_box_field 2)" -lt "$1" ]; }
live_box_above() { [ "$(live_box_field 3)" -lt "$1" ]; }
# The box now moved by DX, DY from the box $1 (and of the same size).
live_box_moved() {
    local box=$1 dx=$2 dy=$3 size position x y
    size=${box%%+*} position=${box#*+}
    x=${position%+*} y=${position#*+}
    live_box_is "$size+$((x + dx))+$((y + dy))"
}

scenario_view_moves() {
    start_app
    note "one cell drawn; Ctrl+wheel over it: 9 pixels a cell"
    click_cell 30 30
    wait_until 5 board_shows "30,30" || fail "the drawn cell is not on the board"
    xdotool mousemove --window "$window" "$(cell_x 30)" "$(cell_y 30)" \
        keydown ctrl click 4 keyup ctrl || fail "Ctrl+wheel could not be sent"
    wait_until 5 live_box_is "8x8+$((4 + 30 * 9))+$((menu_height + 4 + 30 * 9))" ||
        fail "Ctrl+wheel did not make the cells 9 pixels: live pixels at $(live_box)"

    note "F: the cell at 30 pixels in the scroll area's view"
    type_keys f || fail "F could not be typed"
    wait_until 5 live_box_size_is 29x29 ||
        fail "F did not show the cell at 30 pixels: live pixels at $(live_box)"
    local box left top
    box=$(live_box)

    note "the wheel scrolls down, Right scrolls right, Ctrl+drag pans"
    top=$(live_box_field 3)
    xdotool mousemove --window "$window" 200 200 click 5 || fail "the wheel could not be turned"
    wait_until 5 live_box_above "$top" ||
        fail "the wheel did not scroll the view: live pixels at $(live_box), were at $box"
    box=$(live_box) left=$(live_box_field 2)
    type_keys Right || fail "Right could not be typed"
    wait_until 5 live_box_left_of "$left" ||
        fail "Right did not scroll the view: live pixels at $(live_box), were at $box"
    box=$(live_box)
    xdotool mousemove --window "$window" 300 200 keydown ctrl mousedown 1 \
        mousemove --window "$window" 260 176 mouseup 1 keyup ctrl || fail "Ctrl+drag could not be sent"
    wait_until 5 live_box_moved "$box" -40 -24 ||
        fail "Ctrl+drag did not pan the view: live pixels at $(live_box), were at $box"
    type_keys ctrl+q || fail "Ctrl+Q could not be typed"
    wait_for_app_end "Ctrl+Q"
}

for tool in xdotool xclip import convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
start_x_server
prepare_app_dir
case "$SCENARIO" in
    first-run) scenario_first_run ;;
    foreign-lines) scenario_foreign_lines ;;
    step-undo) scenario_step_undo ;;
    open-rle) scenario_open_rle ;;
    command-line-open) scenario_command_line_open ;;
    command-line-refusal) scenario_command_line_refusal ;;
    paste-click) scenario_paste_click ;;
    copy-clipboard) scenario_copy_clipboard ;;
    drop-file) scenario_drop_file ;;
    select-clear) scenario_select_clear ;;
    select-turn) scenario_select_turn ;;
    view-moves) scenario_view_moves ;;
    rule) scenario_rule ;;
    jump-far) scenario_jump_far ;;
    hyperspeed) scenario_hyperspeed ;;
    *) fail "unknown scenario: $SCENARIO" ;;
esac
echo "PASS: $SCENARIO"
