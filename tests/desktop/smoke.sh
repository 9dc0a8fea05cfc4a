#!/usr/bin/env bash
# Plays the real game under Xvfb and openbox, driven from outside like a player:
# mouse clicks at the controls' places, typing, and closing windows through the frame.
#
#   tests/desktop/smoke.sh <path-to-zambelo> [<work-dir>]
#
# Screenshots of each step go to <work-dir> (default: a "smoke" folder beside the program).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/xsession.sh
source "$here/xsession.sh"

program=$(realpath "${1:?usage: smoke.sh <path-to-zambelo> [<work-dir>]}")
work=$(realpath -m "${2:-$(dirname "$program")/smoke}")

# expect_blank|expect_drawn <what> <window> <left> <top> <width> <height> <margin>
expect_blank() {
    local n
    n=$(xs_colours "${@:2}")
    ((n <= 2)) || xs_fail "$1 should be blank but shows $n colours"
}

expect_drawn() {
    local n
    n=$(xs_colours "${@:2}")
    ((n > 4)) || xs_fail "$1 should show something but has only $n colours"
}

shot() {
    xs_shot "$work" "$1"
    xs_note "screenshot $work/$1.png"
}

# Start window, name window, its refusal of an empty name, then the game window.
reach_game_window() {
    xs_wait_window "the start window F1" "$TITLE" "${F1_SIZE[@]}"
    local f1=$XS_ID
    xs_wait_active "$f1" "F1"
    # The class the menu entry's StartupWMClass names.
    [[ $(xprop -id "$f1" WM_CLASS) == 'WM_CLASS(STRING) = "zambelo", "zambelo"' ]] ||
        xs_fail "F1's window class is not zambelo: $(xprop -id "$f1" WM_CLASS)"
    shot 01-start

    xs_click "$f1" "${F1_COMECAR[@]}"
    xs_wait_window "the name window Fnome" "$TITLE" "${FNOME_SIZE[@]}"
    local fnome=$XS_ID
    xs_wait_gone "$f1" "F1 after \"Começar Jogo\""
    xs_wait_active "$fnome" "Fnome"

    xs_note "an empty name is refused with a warning"
    xs_click "$fnome" "${FNOME_OK[@]}"
    xs_wait_window "the missing-name warning Fnnome" "$TITLE_WARNING" "${FNNOME_SIZE[@]}"
    local fnnome=$XS_ID
    xs_wait_active "$fnnome" "Fnnome"
    shot 02-no-name
    xs_close "$fnnome"
    xs_wait_gone "$fnnome" "Fnnome after closing it through its frame"
    xs_game_alive

    xs_note "a name, then Tab to \"OK!\" and Return"
    xs_click "$fnome" "${FNOME_TNOME[@]}"
    xs_wait_active "$fnome" "Fnome after a click in its name field"
    xdotool type --delay 30 "Joana Silva"
    shot 03-name
    xdotool key Tab Return
    xs_wait_window "the game window F2" "$TITLE_F2" "${F2_SIZE[@]}"
    F2=$XS_ID
    xs_wait_gone "$fnome" "Fnome after \"OK!\" with a name"
    xs_wait_active "$F2" "F2"
}

# "Estatísticas" before any play: the warning, closed through its frame.
statistics_refused() {
    for left in "${F2_FACE_LEFTS[@]}"; do
        expect_blank "the face box at $left twips before any play" "$F2" "$left" "$F2_FACE_TOP" 735 735 3
    done
    expect_blank "the verdict before any play" "$F2" "${F2_VERDICT[@]}" 0
    shot 04-game

    xs_click "$F2" "${F2_ESTATISTICAS[@]}"
    xs_wait_window "the no-play warning fproibido" "$TITLE_WARNING" "${FPROIBIDO_SIZE[@]}"
    local fproibido=$XS_ID
    xs_wait_active "$fproibido" "fproibido"
    shot 05-no-play
    xs_close "$fproibido"
    xs_wait_gone "$fproibido" "fproibido after closing it through its frame"
    xs_game_alive
    [[ -n $(xs_visible "$TITLE_F2") ]] || xs_fail "F2 went away with the warning"
}

# A few plays: every face box shows a face and the verdict is written, whatever the dice.
play() {
    local i
    for i in 1 2 3; do
        xs_click "$F2" "${F2_JOGAR[@]}"
    done
    for left in "${F2_FACE_LEFTS[@]}"; do
        # The smallest face, 51 × 43 pixels, inside the box's 2-pixel border.
        xs_poll "waiting for the faces" xs_more_colours 20 "$F2" "$left" "$F2_FACE_TOP" 825 705 2 ||
            xs_fail "the face box at $left twips shows no face after three plays"
    done
    expect_drawn "the verdict after three plays" "$F2" "${F2_VERDICT[@]}" 0
    shot 06-played
}

# The statistics window, its figures blank until "Ver Estatísticas" fills them in.
statistics() {
    xs_click "$F2" "${F2_ESTATISTICAS[@]}"
    xs_wait_window "the statistics window F3" "$TITLE_F3" "${F3_SIZE[@]}"
    local f3=$XS_ID
    xs_wait_active "$f3" "F3"
    expect_drawn "the name in F3" "$f3" "${F3_TENOME[@]}" 4
    expect_blank "the plays in F3 before \"Ver Estatísticas\"" "$f3" "${F3_TJOGADAS[@]}" 6
    expect_blank "the percentage in F3 before \"Ver Estatísticas\"" "$f3" "${F3_PV[@]}" 6
    shot 07-statistics

    xs_click "$f3" "${F3_VER[@]}"
    xs_poll "waiting for the figures" xs_more_colours 4 "$f3" "${F3_TJOGADAS[@]}" 6 ||
        xs_fail "\"Ver Estatísticas\" wrote no number of plays"
    expect_drawn "the percentage in F3 after \"Ver Estatísticas\"" "$f3" "${F3_PV[@]}" 6
    shot 08-figures
}

# "SAIR" of F2, the credits, and their "SAIR" ends the game.
leave() {
    xdotool windowactivate --sync "$F2" # a player's click on F2 brings it over F3
    xs_click "$F2" "${F2_SAIR[@]}"
    xs_wait_window "the credits window fautor" "$TITLE_AUTOR" "${FAUTOR_SIZE[@]}"
    local fautor=$XS_ID
    xs_wait_gone "$F2" "F2 after its \"SAIR\""
    xs_wait_active "$fautor" "fautor"
    shot 09-credits
    xs_click "$fautor" "${FAUTOR_SAIR[@]}"
    xs_wait_exit "after \"SAIR\" of the credits"
}

# Closing the start window through its frame, before leaving it, ends the game.
close_start_window() {
    xs_launch "$program"
    xs_wait_window "the start window F1" "$TITLE" "${F1_SIZE[@]}"
    xs_close "$XS_ID"
    xs_wait_exit "after closing F1 through its frame"
}

# "Sair" of F1 leaves F1 hidden; closing the credits through the frame, the last
# window on screen, ends the game all the same.
close_credits_window() {
    xs_launch "$program"
    xs_wait_window "the start window F1" "$TITLE" "${F1_SIZE[@]}"
    local f1=$XS_ID
    xs_wait_active "$f1" "F1"
    xs_click "$f1" "${F1_SAIR[@]}"
    xs_wait_window "the credits window fautor" "$TITLE_AUTOR" "${FAUTOR_SIZE[@]}"
    local fautor=$XS_ID
    xs_wait_gone "$f1" "F1 after \"Sair\""
    xs_close "$fautor"
    xs_wait_exit "after closing the credits, the last window on screen, through its frame"
}

main() {
    xs_start "$work"
    rm -f "$work"/[0-9][0-9]-*.png # the last run's steps; failure screenshots stay

    xs_note "a whole game"
    xs_launch "$program"
    reach_game_window
    statistics_refused
    play
    statistics
    leave

    xs_note "closing the start window ends the game"
    close_start_window

    xs_note "closing the credits, the last window on screen, ends the game"
    close_credits_window

    xs_note "passed in $((SECONDS - XS_START_SECONDS)) s"
}

main
