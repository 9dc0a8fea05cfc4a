#!/usr/bin/env bash
# Plays the real game by keyboard alone with the Orca screen reader listening, and
# checks what it says. Speech goes to a transcript instead of a sound card:
# speech-dispatcher, with a private configuration, has a generic output module
# append each utterance to a file.
#
#   tests/desktop/screenreader.sh <path-to-zambelo> [<work-dir>]
#
# The transcript of the whole game stays in <work-dir>/transcript.txt.
set -euo pipefail

# Its own session bus, where the accessibility bus starts on demand.
if [[ -z ${ZAMBELO_SESSION_BUS:-} ]]; then
    ZAMBELO_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/xsession.sh
source "$here/xsession.sh"

program=$(realpath "${1:?usage: screenreader.sh <path-to-zambelo> [<work-dir>]}")
work=$(realpath -m "${2:-$(dirname "$program")/screenreader}")
transcript=$work/transcript.txt
XS_TIMEOUT=20
XS_DEADLINE=240

readonly DIE='[1-6]' NUMERO='N[ºo]' # Orca reads the ordinal sign as an o

# Speech from here on is what the next `heard` looks at.
HEARD_FROM=0
HEARD=
mark() {
    HEARD_FROM=$(stat -c %s "$transcript")
}

# What was said since the last mark, on one line.
said() {
    tail -c +$((HEARD_FROM + 1)) "$transcript" | tr '\n' ' ' | tr -s ' '
}

said_matches() {
    said | grep -Eq -- "$1"
}

# Waits until the speech since the last mark matches the extended regex; the match goes to HEARD.
#   heard <what> <regex>
heard() {
    xs_poll "waiting to hear $1" said_matches "$2" ||
        xs_fail "Orca did not say $1 (/$2/); it said: \"$(said)\""
    HEARD=$(said | grep -Eo -- "$2" | sed -n 1p)
    xs_note "heard: $HEARD"
}

# Presses keys with the reader listening afresh.
keys() {
    mark
    xdotool key --delay 150 "$@"
}

start_speech() {
    local config=$XDG_CONFIG_HOME/speech-dispatcher
    mkdir -p "$config/modules"
    : >"$transcript"
    cat >"$config/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule "transcript"
LanguageDefaultModule "en" "transcript"
DefaultLanguage "en"
EOF
    cat >"$config/modules/transcript.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $transcript"
GenericDelimiters ""
AddVoice "en" "MALE1" "default"
GenericLanguage "en" "en" "utf-8"
EOF
    speech-dispatcher --run-single --timeout 0 --config-dir "$config" --log-dir "$work" \
        --communication-method unix_socket \
        --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
        >"$work/speech-dispatcher.log" 2>&1 &
    XS_PIDS+=($!)
    xs_poll "speech-dispatcher starting" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
        xs_fail "speech-dispatcher did not start: $(cat "$work/speech-dispatcher.log")"

    mark
    orca --replace --debug-file="$work/orca-debug.txt" >"$work/orca.log" 2>&1 &
    XS_PIDS+=($!)
    xs_poll "Orca starting" said_matches 'Screen reader on' ||
        xs_fail "Orca did not start: $(cat "$work/orca.log")"
    xs_note "Orca is speaking"
}

# Start window, name window, the missing-name warning, then the game window.
reach_game_window() {
    mark
    xs_launch "$program"
    xs_wait_window "the start window F1" "$TITLE" "${F1_SIZE[@]}"
    heard "the start window's first button" 'Começar Jogo'

    keys Return
    xs_wait_window "the name window Fnome" "$TITLE" "${FNOME_SIZE[@]}"
    heard "the name field" 'Insira o seu nome'

    keys Tab Return
    xs_wait_window "the missing-name warning Fnnome" "$TITLE_WARNING" "${FNNOME_SIZE[@]}"
    local fnnome=$XS_ID
    heard "both lines of the missing-name warning" \
        'O nome do jogador não foi inserido\. ?Tem de inserir o nome do jogador para poder jogar!'
    keys alt+F4
    xs_wait_gone "$fnnome" "Fnnome after Alt+F4"

    keys shift+Tab
    heard "the name field again" 'Insira o seu nome'
    mark
    xdotool type --delay 100 "Ana"
    keys Tab Return
    xs_wait_window "the game window F2" "$TITLE_F2" "${F2_SIZE[@]}"
    F2=$XS_ID
    heard "the first die's field" 'Dado 1'
}

# "Estatísticas" before any play: the no-play warning, read out whole.
statistics_refused() {
    keys Tab Tab Tab Tab Tab Tab # t2, t4, t5, tv, tnj, JOGAR
    heard "JOGAR" 'JOGAR'
    keys Tab Tab Tab Return # SAIR, Reset, Estatísticas
    xs_wait_window "the no-play warning fproibido" "$TITLE_WARNING" "${FPROIBIDO_SIZE[@]}"
    local fproibido=$XS_ID
    heard "both lines of the no-play warning" \
        'Ainda não foi efectuada uma jogada! ?Para consultar as estatísticas tem de efectuar pelo menos uma jogada!'
    keys alt+F4
    xs_wait_gone "$fproibido" "fproibido after Alt+F4"
    heard "the game window's focus back on Estatísticas" 'Estatísticas'
    keys shift+Tab shift+Tab shift+Tab
    heard "JOGAR again" 'JOGAR'
}

# Each play is heard with its verdict and five dice, and the verdict follows the rule.
WINS=0
play() {
    local key started dice verdict expected
    for key in space Return space; do
        keys "$key"
        started=$(date +%s%N)
        heard "a play after $key" "(Ganhou|Perdeu) esta jogada! Dados: $DIE, $DIE, $DIE, $DIE, $DIE"
        xs_note "  ... $((($(date +%s%N) - started) / 1000000)) ms after the key"
        verdict=${HEARD%% *}
        dice=${HEARD##*Dados: }
        expected=Perdeu
        if [[ $dice == *5* && $dice != *6* ]]; then
            expected=Ganhou
            WINS=$((WINS + 1))
        fi
        [[ $verdict == "$expected" ]] || xs_fail "heard \"$HEARD\": the dice make it \"$expected\""
    done
}

# Orca's flat review, line by line upwards from the focus to the window's top line:
# every line given is heard, in this order.
#   review <what> <line of the focus> <lines above, top last...>
review() {
    local what=$1 line top=${*: -1}
    keys KP_Up
    heard "the review's first line in $what" "$2"
    for line in "${@:3}"; do
        mark
        until said_matches "$line"; do
            said_matches "$top" && xs_fail "flat review of $what missed /$line/ before its top line"
            mark
            xdotool key KP_Home
            xs_poll "the previous line" said_matches '[^ ]' || xs_fail "flat review said nothing"
        done
        xs_note "reviewed: $(said)"
    done
}

# "Ver Estatísticas": the name, the plays and the percentage, each with its label; then
# each field, read once.
statistics() {
    keys Tab Tab Tab Return # SAIR, Reset, Estatísticas
    xs_wait_window "the statistics window F3" "$TITLE_F3" "${F3_SIZE[@]}"
    heard "the plays field" "$NUMERO de jogadas"
    local percentage
    case $WINS in
    0) percentage=0 ;; 1) percentage=33.33 ;; 2) percentage=66.67 ;; 3) percentage=100 ;;
    esac
    keys Tab Tab Return
    heard "the figures" \
        "Nome do jogador: Ana\. ?$NUMERO de jogadas: 3\. ?% de vitórias: ${percentage/./\\.}\."
    review "the statistics window" 'Ver Estatísticas' "% de vitórias: ${percentage/./\\.}" \
        "$NUMERO de jogadas: 3" 'Ana' '^ ?Estatísticas ?$'

    local field value
    for field in "Nome do jogador:Ana" "$NUMERO de jogadas:3" "% de vitórias:$percentage"; do
        value=${field##*:}
        keys Tab
        heard "the field ${field%%:*}" "${field%%:*} .*${value/./\\.} selected"
        # Once, whole: the value does not come again, nor cut short.
        local count
        count=$(said | grep -Eo -- "(^| )${value/./\\.}[^ ]*" | wc -l)
        ((count == 1)) || xs_fail "the field ${field%%:*} was read $count times: \"$(said)\""
    done
}

# "Reset" is heard when the name window takes the focus; then leave by "SAIR".
reset_and_leave() {
    keys alt+Tab
    xs_wait_active "$F2" "F2 after Alt+Tab"
    keys shift+Tab # from Estatísticas, pressed last
    heard "Reset" 'Reset'
    keys Return
    xs_wait_window "the name window Fnome" "$TITLE" "${FNOME_SIZE[@]}"
    heard "the counts back at 0" "$NUMERO de jogadas: 0\. ?$NUMERO de vitórias: 0\."

    keys shift+Tab
    heard "the name field" 'Insira o seu nome'
    xdotool type --delay 100 "Rui"
    keys Tab Return
    xs_wait_window "the game window F2" "$TITLE_F2" "${F2_SIZE[@]}"
    heard "Reset again" 'Reset'
    ! said_matches 'esta jogada' || xs_fail "the game window said its last play again: \"$(said)\""
    keys shift+Tab Return # SAIR
    xs_wait_window "the credits window fautor" "$TITLE_AUTOR" "${FAUTOR_SIZE[@]}"
    heard "the credits' SAIR" 'SAIR'
    keys Return
    xs_wait_exit "after \"SAIR\" of the credits"
}

main() {
    local bus=$DBUS_SESSION_BUS_ADDRESS
    xs_start "$work"
    export DBUS_SESSION_BUS_ADDRESS=$bus QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    start_speech

    reach_game_window
    statistics_refused
    play
    review "the game window" 'JOGAR Reset Estatísticas SAIR' "$NUMERO de jogadas: 3" \
        "$NUMERO de vitórias: $WINS" '(Ganhou|Perdeu) esta jogada!' 'Dado1 Dado2 Dado3 Dado4 Dado5' \
        "Dado 1: $DIE .*Dado 2: $DIE .*Dado 3: $DIE .*Dado 4: $DIE .*Dado 5: $DIE" \
        'Clique em "JOGAR" para jogar!'
    statistics
    reset_and_leave
    xs_note "passed in $((SECONDS - XS_START_SECONDS)) s; transcript: $transcript"
}

main
