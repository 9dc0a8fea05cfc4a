#!/usr/bin/env bash
# Windows keep their place and state under Xvfb and openbox, driven from outside
# like a player: a window the game hides and shows again comes back where the
# player left it, and a minimised window that the game shows comes back restored
# and active.
#
#   tests/desktop/places.sh <path-to-zambelo> [<work-dir>]
#
# Screenshots of each step go to <work-dir> (default: a "places" folder beside the program).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/xsession.sh
source "$here/xsession.sh"

program=$(realpath "${1:?usage: places.sh <path-to-zambelo> [<work-dir>]}")
work=$(realpath -m "${2:-$(dirname "$program")/places}")

shot() {
    xs_shot "$work" "$1"
    xs_note "screenshot $work/$1.png"
}

# Where a window's frame lies on the screen, as X,Y: its client's place less
# the frame's left and top extents.
frame_place() {
    local x y left top
    x=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left Y: *//p')
    read -r left _ top _ < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
    echo "$((x - ${left:-0})),$((y - ${top:-0}))"
}

place_differs() {
    [[ $(frame_place "$1") != "$2" ]]
}

is_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Moves a window through the window manager, as a player dragging it would, to a
# place it would not choose itself; prints the frame's new place.
#   move_to <label> <window-id> <x> <y>
move_to() {
    local before
    before=$(frame_place "$2")
    wmctrl -i -r "$2" -e "0,$3,$4,-1,-1"
    xs_poll "waiting for $1 to move" place_differs "$2" "$before" ||
        xs_fail "$1 did not move from $before"
    frame_place "$2"
}

# Fails unless the window's frame is where it was.
#   expect_place <label> <window-id> <x,y>
# openbox may still be moving a restored window on its way back: the place is waited for.
expect_place() {
    local now
    at_place() { now=$(frame_place "$1") && [[ $now == "$2" ]]; }
    xs_poll "waiting for $1 to reach $3" at_place "$2" "$3" ||
        xs_fail "$1 came back at $now instead of $3"
    xs_note "$1 is back at $now"
}

# Minimises a window, presses the game's button that shows it, and expects it
# back on screen, active, in its place.
#   restored_by <label> <window-id> <button-window-id> <button place...>
restored_by() {
    local label=$1 id=$2 from=$3 place
    shift 3
    place=$(frame_place "$id")
    xdotool windowminimize "$id"
    xs_wait_gone "$id" "$label after minimising it"
    xs_click "$from" "$@"
    xs_poll "waiting for $label to be restored" is_viewable "$id" ||
        xs_fail "$label stays minimised after the button that shows it"
    xs_wait_active "$id" "$label, restored"
    expect_place "$label, restored," "$id" "$place"
}

# Opens a window with the game's button, expects it back from minimised with the
# same button, and closes it through its frame.
#   comes_back_with_its_button <label> <title-regex> <width> <height> \
#       <button-window-id> <button place...>
comes_back_with_its_button() {
    local label=$1 title=$2 width=$3 height=$4 from=$5 id
    shift 5
    xs_click "$from" "$@"
    xs_wait_window "$label" "$title" "$width" "$height"
    id=$XS_ID
    xs_wait_active "$id" "$label"
    restored_by "$label" "$id" "$from" "$@"
    shot "restored-$label"
    xs_close "$id"
    xs_wait_gone "$id" "$label after closing it"
}

# Waits for a window that a button showed in place of one it hid; its id goes to XS_ID.
#   shown_instead <label> <title-regex> <width> <height> <hidden-window-id>
shown_instead() {
    xs_wait_window "$1" "$2" "$3" "$4"
    xs_wait_gone "$5" "the window hidden for $1"
    xs_wait_active "$XS_ID" "$1"
}

main() {
    xs_start "$work"
    rm -f "$work"/*.png
    xs_launch "$program"

    xs_wait_window "the start window F1" "$TITLE" "${F1_SIZE[@]}"
    local f1=$XS_ID
    xs_wait_active "$f1" "F1"

    xs_note "the rules window, minimised, comes back with \"Instruções\""
    comes_back_with_its_button finstrucoes "$TITLE_RULES" "${RULES_SIZE[@]}" \
        "$f1" "${F1_INSTRUCOES[@]}"

    xs_click "$f1" "${F1_COMECAR[@]}"
    shown_instead "the name window Fnome" "$TITLE" "${FNOME_SIZE[@]}" "$f1"
    local fnome=$XS_ID
    local fnome_place
    fnome_place=$(move_to "Fnome" "$fnome" 700 520)
    xs_note "Fnome moved to $fnome_place"

    xs_note "the missing-name warning, minimised, comes back with \"OK!\""
    comes_back_with_its_button Fnnome "$TITLE_WARNING" "${FNNOME_SIZE[@]}" \
        "$fnome" "${FNOME_OK[@]}"

    xs_click "$fnome" "${FNOME_TNOME[@]}"
    xs_wait_active "$fnome" "Fnome after a click in its name field"
    xdotool type --delay 30 "Rita"
    xs_click "$fnome" "${FNOME_OK[@]}"
    shown_instead "the game window F2" "$TITLE_F2" "${F2_SIZE[@]}" "$fnome"
    local f2=$XS_ID
    local f2_place
    f2_place=$(move_to "F2" "$f2" 40 300)
    xs_note "F2 moved to $f2_place"

    xs_note "the no-play warning, minimised, comes back with \"Estatísticas\""
    comes_back_with_its_button fproibido "$TITLE_WARNING" "${FPROIBIDO_SIZE[@]}" \
        "$f2" "${F2_ESTATISTICAS[@]}"

    xs_note "\"Reset\" hides F2 and shows Fnome where it was"
    xs_click "$f2" "${F2_RESET[@]}"
    xs_wait_gone "$f2" "F2 after \"Reset\""
    xs_poll "waiting for Fnome again" is_viewable "$fnome" ||
        xs_fail "\"Reset\" did not show Fnome again"
    xs_wait_active "$fnome" "Fnome after \"Reset\""
    expect_place "Fnome" "$fnome" "$fnome_place"
    shot again-Fnome

    xs_note "\"OK!\" hides Fnome and shows F2 where it was"
    xs_click "$fnome" "${FNOME_TNOME[@]}"
    xdotool type --delay 30 "Rita"
    xs_click "$fnome" "${FNOME_OK[@]}"
    xs_wait_gone "$fnome" "Fnome after \"OK!\""
    xs_poll "waiting for F2 again" is_viewable "$f2" || xs_fail "\"OK!\" did not show F2 again"
    xs_wait_active "$f2" "F2 after \"OK!\""
    expect_place "F2" "$f2" "$f2_place"
    shot again-F2

    xs_note "the statistics window, moved and minimised, comes back where it was"
    xs_click "$f2" "${F2_JOGAR[@]}"
    xs_click "$f2" "${F2_ESTATISTICAS[@]}"
    xs_wait_window "the statistics window F3" "$TITLE_F3" "${F3_SIZE[@]}"
    local f3=$XS_ID
    xs_wait_active "$f3" "F3"
    local f3_place
    f3_place=$(move_to "F3" "$f3" 720 60)
    xdotool windowactivate --sync "$f2"
    xs_click "$f2" "${F2_ESTATISTICAS[@]}"
    xs_wait_active "$f3" "F3 shown again"
    expect_place "F3, shown again," "$f3" "$f3_place"
    restored_by "F3" "$f3" "$f2" "${F2_ESTATISTICAS[@]}"
    shot restored-F3

    xs_note "passed in $((SECONDS - XS_START_SECONDS)) s"
}

main
