# shellcheck shell=bash
# A private X session for driving the game from outside, as a player would:
# Xvfb on a free display, openbox as window manager, both started by the desktop tests'
# harness (harness.py), the game under xcb, with no session bus.
# Sourced by tools/screenshot, tools/fresh-root-check and the benchmarks in bench/; needs
# `set -euo pipefail`.
#
#   xs_start <work-dir>      start the session; DISPLAY and a private home are exported
#   xs_launch <zambelo>      start the game; its pid is in XS_GAME
#   xs_game_window <name>    from the start window to the game window; its id is in XS_ID
#   xs_cleanup               stop everything xs_start and xs_launch started
#
#   xs_tables <print_tables> the game's window captions, sizes and control places
#
# Window sizes and control places are the game's own, in twips (15 to a pixel).

XS_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

XS_TIMEOUT=${XS_TIMEOUT:-10}              # seconds for any one wait
XS_FIRST_TIMEOUT=${XS_FIRST_TIMEOUT:-90}  # for the window manager, and a game's first window
XS_DEADLINE=${XS_DEADLINE:-240}           # seconds for the whole session
XS_PIDS=()
XS_GAME=
XS_SESSION=
XS_LAUNCHED= # set by xs_launch until the game's first window is found
XS_WORK=
XS_ID= # the window found by the last xs_wait_window
XS_STATUS=

# The game's windows as its own tables hold them, printed by print_tables (built with the
# tests): for each window W, W_CAPTION, W_SIZE=(width height), and for each control C of
# it W_C=(left top width height), with a control array's index after its name (W_C_2).
xs_tables() {
    local definitions
    [[ -x $1 ]] || xs_fail "no $1: build the tests first (tools/test)"
    definitions=$("$1" | python3 -c '
import json, shlex, sys
for window, definition in json.load(sys.stdin).items():
    print(window + "_CAPTION=" + shlex.quote(definition["caption"]))
    print("%s_SIZE=(%d %d)" % (window, definition["width"], definition["height"]))
    for control in definition["controls"]:
        index = "_%d" % control["index"] if control["index"] >= 0 else ""
        print("%s_%s%s=(%d %d %d %d)" % (window, control["name"], index, *control["place"]))
') || xs_fail "print_tables failed"
    eval "$definitions"
}

# Says what failed and what the screen held, and keeps a screenshot under a name of its
# own, which no later run removes.
xs_fail() {
    echo "FAIL: $*" >&2
    if [[ -n ${DISPLAY:-} ]] && [[ -n $XS_WORK ]]; then
        echo "windows managed by the window manager:" >&2
        wmctrl -l 2>/dev/null | sed 's/^/    /' >&2 || true
        echo "every named window, mapped or not:" >&2
        xs_window_report | sed 's/^/    /' >&2 || true
        local shot
        shot=$XS_WORK/failure-$(date +%Y%m%d-%H%M%S)-$$.png
        if import -window root "$shot" 2>/dev/null; then
            echo "screen at the failure (black where no window is mapped): $shot" >&2
        fi
    fi
    exit 1
}

# One line for each window that has a title: id, title, size, whether it is viewable and
# whether a window manager took it in (WM_STATE).
xs_window_report() {
    local id info name size state managed
    for id in $(xdotool search --name '.' 2>/dev/null | head -n 40); do
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        name=$(sed -n 's/^xwininfo: Window id: [^ ]* //p' <<<"$info")
        size=$(awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }' <<<"$info")
        state=$(sed -n 's/^  Map State: //p' <<<"$info")
        managed=$(xprop -id "$id" WM_STATE 2>/dev/null | sed -n 's/^.*window state: /WM_STATE /p')
        printf "0x%08x %s %s %s %s\n" "$id" "$name" "$size" "$state" "${managed:-no WM_STATE}"
    done
}

xs_note() {
    echo "-- [$((SECONDS - ${XS_START_SECONDS:-0}))s] $*"
}

# Fails once the whole session has run longer than XS_DEADLINE.
xs_check_deadline() {
    ((SECONDS <= XS_START_SECONDS + XS_DEADLINE)) ||
        xs_fail "the session took longer than ${XS_DEADLINE} s (while: $1)"
}

# Polls `"$@"` until it succeeds, for at most XS_TIMEOUT seconds (XS_POLL_TIMEOUT when a
# caller sets it for a longer wait).
xs_poll() {
    local what=$1
    shift
    local until=$((SECONDS + ${XS_POLL_TIMEOUT:-$XS_TIMEOUT}))
    until "$@"; do
        xs_check_deadline "$what"
        ((SECONDS < until)) || return 1
        sleep 0.1
    done
}

xs_start() {
    XS_WORK=$1
    XS_START_SECONDS=$SECONDS
    mkdir -p "$XS_WORK"
    rm -f "$XS_WORK/session.sh" "$XS_WORK/region.png"
    trap xs_cleanup EXIT
    trap 'xs_fail "interrupted"' INT TERM

    # The harness writes the session's environment once openbox manages windows: a private
    # home, so nothing of the user's desktop leaks in, and the display.
    python3 -B "$XS_HERE/harness.py" "$XS_WORK" >"$XS_WORK/session.log" 2>&1 &
    XS_SESSION=$!
    XS_PIDS+=("$XS_SESSION")
    local XS_POLL_TIMEOUT=$XS_FIRST_TIMEOUT
    xs_poll "the X session starting" xs_session_ready ||
        xs_fail "the X session did not start: $(cat "$XS_WORK/session.log")"
    # shellcheck source=/dev/null # written by harness.py
    source "$XS_WORK/session.sh"
    xs_note "Xvfb on $DISPLAY, openbox managing its windows"
}

xs_session_ready() {
    xs_alive "$XS_SESSION" || xs_fail "the X session ended: $(cat "$XS_WORK/session.log")"
    [[ -f $XS_WORK/session.sh ]]
}

xs_launch() {
    local program=$1
    [[ -x $program ]] || xs_fail "no program at $program (build it first)"
    QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 "$program" >"$XS_WORK/zambelo.log" 2>&1 &
    XS_GAME=$!
    XS_PIDS+=("$XS_GAME")
    XS_LAUNCHED=1
}

# Stops what this session started, the game first, newest to oldest.
xs_cleanup() {
    local i
    for ((i = ${#XS_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${XS_PIDS[i]}" 2>/dev/null || true
    done
    for ((i = ${#XS_PIDS[@]} - 1; i >= 0; i--)); do
        wait "${XS_PIDS[i]}" 2>/dev/null || true
    done
    XS_PIDS=()
    [[ -z $XS_WORK ]] || rm -f "$XS_WORK/region.png"
}

# Whether a process runs (a zombie that has not been waited for does not).
xs_alive() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}

xs_game_ended() {
    ! xs_alive "$XS_GAME"
}

# Collects the ended game's exit status into XS_STATUS.
xs_reap() {
    XS_STATUS=0
    wait "$XS_GAME" || XS_STATUS=$?
    local i
    for i in "${!XS_PIDS[@]}"; do
        [[ ${XS_PIDS[i]} != "$XS_GAME" ]] || unset 'XS_PIDS[i]'
    done
    XS_PIDS=("${XS_PIDS[@]}")
}

xs_game_alive() {
    xs_game_ended || return 0
    xs_reap
    xs_fail "the game ended unexpectedly with status $XS_STATUS; its output: $(cat "$XS_WORK/zambelo.log")"
}

# Visible windows whose title matches the regex, one id a line.
xs_visible() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null || true
}

# Client-area size of a window, as WIDTHxHEIGHT in pixels.
xs_size() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
    echo "${WIDTH}x${HEIGHT}"
}

# The one visible window with this title and client area (in twips), if any.
xs_find() {
    local regex=$1 size="$(($2 / 15))x$(($3 / 15))" id
    for id in $(xs_visible "$regex"); do
        [[ $(xs_size "$id") == "$size" ]] && echo "$id" && return 0
    done
    return 1
}

# Waits until the window with this title and client area is on screen; its id goes to XS_ID.
#   xs_wait_window <label> <title-regex> <width-twips> <height-twips>
# A game's first window waits up to XS_FIRST_TIMEOUT: the first start may read every font.
xs_wait_window() {
    local label=$1
    shift
    xs_game_alive
    local XS_POLL_TIMEOUT=$XS_TIMEOUT
    [[ -z $XS_LAUNCHED ]] || XS_POLL_TIMEOUT=$XS_FIRST_TIMEOUT
    xs_poll "waiting for $label" xs_find "$@" >/dev/null || {
        xs_game_alive
        xs_fail "$label did not appear within ${XS_POLL_TIMEOUT} s (a visible window titled /$1/ of $(($2 / 15))x$(($3 / 15)) pixels)"
    }
    XS_LAUNCHED=
    # shellcheck disable=SC2034 # read by the scripts that source this one
    XS_ID=$(xs_find "$@")
}

xs_is_active() {
    [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]
}

# Waits until the window is the active one, as a newly shown window of the game must be.
xs_wait_active() {
    xs_poll "waiting for $2 to be active" xs_is_active "$1" ||
        xs_fail "$2 is on screen but not the active window (active: $(xdotool getactivewindow 2>/dev/null || echo none))"
}

xs_is_gone() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

xs_wait_gone() {
    xs_poll "waiting for $2 to go" xs_is_gone "$1" || xs_fail "$2 is still on screen"
}

# Clicks the centre of a control of a window, its place in twips. No --sync: it
# stalls when the pointer is already there, and the move and click reach the server in order.
#   xs_click <window-id> <left> <top> <width> <height>
xs_click() {
    local x=$((($2 + $4 / 2) / 15)) y=$((($3 + $5 / 2) / 15))
    xdotool mousemove --window "$1" "$x" "$y" click 1
}

# Closes a window through the window manager, like the close button of its frame.
xs_close() {
    wmctrl -i -c "$1"
}

# Waits for the game to end by itself; fails unless it ends with status 0 and leaves no window.
xs_wait_exit() {
    xs_poll "waiting for the game to end" xs_game_ended ||
        xs_fail "the game did not end within ${XS_TIMEOUT} s ($1)"
    xs_reap
    ((XS_STATUS == 0)) || xs_fail "the game ended with status $XS_STATUS ($1); its output: $(cat "$XS_WORK/zambelo.log")"
    local left
    left=$(xs_visible '^(ZAMBELO|ATEN)')
    [[ -z $left ]] || xs_fail "windows left on screen after the game ended: $left"
}

# Distinct colours inside a rectangle of a window's client area (twips), less a
# margin of pixels on each side: 1 or 2 for a blank area, many where text or a picture is drawn.
#   xs_colours <window-id> <left> <top> <width> <height> <margin>
xs_colours() {
    local window=$1 margin=$6
    local x=$(($2 / 15 + margin)) y=$(($3 / 15 + margin))
    local w=$(($4 / 15 - 2 * margin)) h=$(($5 / 15 - 2 * margin))
    import -window "$window" "$XS_WORK/region.png"
    identify -format '%k' "$XS_WORK/region.png[${w}x${h}+${x}+${y}]"
}

# Whether a rectangle shows more than <count> colours, for polling until something is drawn.
#   xs_more_colours <count> <window-id> <left> <top> <width> <height> <margin>
xs_more_colours() {
    (($(xs_colours "${@:2}") > $1))
}

# From the start window of the game just launched to the game window, by clicks, the name
# typed: the game window's id goes to XS_ID. Needs the tables (xs_tables).
#   xs_game_window <name>
# shellcheck disable=SC2154 # the window variables come from xs_tables
xs_game_window() {
    xs_wait_window "the start window" "^$F1_CAPTION\$" "${F1_SIZE[@]}"
    xs_wait_active "$XS_ID" "the start window"
    xs_click "$XS_ID" "${F1_C1[@]}"
    xs_wait_window "the name window" "^$Fnome_CAPTION\$" "${Fnome_SIZE[@]}"
    local fnome=$XS_ID
    xs_click "$fnome" "${Fnome_Tnome[@]}"
    xs_wait_active "$fnome" "the name window"
    xdotool type --delay 30 "$1"
    xs_click "$fnome" "${Fnome_Cok[@]}"
    xs_wait_window "the game window" "^$F2_CAPTION\$" "${F2_SIZE[@]}"
    xs_wait_active "$XS_ID" "the game window"
}

# Saves the whole screen as <dir>/<name>.png.
xs_shot() {
    import -window root "$1/$2.png"
}
