#!/usr/bin/env bash
# shellcheck disable=SC2154 # the window variables come from xs_tables
# The game's anonymous memory (Pss_Anon) against bare Qt programs, in interleaved pairs in one
# X session: at the start window, against one window with one label (baseline_window); and once
# the player has opened every window, against eight windows of the same sizes with like plain
# widgets (baseline_windows). Each figure is read once it has stopped changing.
#   bench/footprint.sh [build-dir] [pairs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
pairs=${2:-15}
source "$root/tests/desktop/xsession.sh"
xs_tables "$build/tests/desktop/print_tables"
source "$root/bench/pairs.sh"
source "$root/bench/memory.sh"
xs_start "$build/bench/footprint"

# The game up to its start window, then through every window: the rules, the name window, the
# missing-name warning, the game window, the no-play warning, the statistics and the credits.
# Prints both figures.
game_figures() {
    xs_launch "$build/app/zambelo"
    xs_wait_window "the start window" "^$F1_CAPTION\$" "${F1_SIZE[@]}"
    local f1=$XS_ID start fnome f2
    start=$(settled_pss "$XS_GAME")
    press "$f1" "${F1_Command2[@]}"
    xs_wait_window "the rules" "^$finstrucoes_CAPTION\$" "${finstrucoes_SIZE[@]}"
    press "$f1" "${F1_C1[@]}"
    xs_wait_window "the name window" "^$Fnome_CAPTION\$" "${Fnome_SIZE[@]}"
    fnome=$XS_ID
    press "$fnome" "${Fnome_Cok[@]}"
    xs_wait_window "the missing-name warning" "^$Fnnome_CAPTION\$" "${Fnnome_SIZE[@]}"
    press "$fnome" "${Fnome_Tnome[@]}"
    xdotool type "Ana"
    press "$fnome" "${Fnome_Cok[@]}"
    xs_wait_window "the game window" "^$F2_CAPTION\$" "${F2_SIZE[@]}"
    f2=$XS_ID
    press "$f2" "${F2_cestatisticas[@]}"
    xs_wait_window "the no-play warning" "^$fproibido_CAPTION\$" "${fproibido_SIZE[@]}"
    press "$f2" "${F2_jogar[@]}"
    xs_poll "a play" xs_more_colours 2 "$f2" "${F2_lgp[@]}" 0 || xs_fail "no play"
    press "$f2" "${F2_cestatisticas[@]}"
    xs_wait_window "the statistics" "^$F3_CAPTION\$" "${F3_SIZE[@]}"
    press "$f2" "${F2_sair[@]}"
    xs_wait_window "the credits" "^$fautor_CAPTION\$" "${fautor_SIZE[@]}"
    echo "$start $(settled_pss "$XS_GAME")"
    kill "$XS_GAME"
    xs_reap
}

# A baseline program's figure once it shows <count> windows.
baseline_figure() {
    local program=$1 count=$2 pid
    QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
    pid=$!
    xs_poll "$count windows of $program" \
        bash -c "(( \$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l) >= $count ))" ||
        xs_fail "$program showed no $count windows"
    settled_pss "$pid"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

load=$(load_now)
: >"$XS_WORK/start.txt"
: >"$XS_WORK/all.txt"
for ((i = 0; i < pairs; i++)); do # interleaved, so a busy moment hits both
    read -r start all < <(game_figures)
    echo "$start $(baseline_figure "$build/bench/baseline_window" 1)" >>"$XS_WORK/start.txt"
    echo "$all $(baseline_figure "$build/bench/baseline_windows" 8)" >>"$XS_WORK/all.txt"
done
pairs_report "Pss_Anon at the start window" kB "one-label window" <"$XS_WORK/start.txt"
pairs_report "Pss_Anon, every window opened once" kB "eight like windows" <"$XS_WORK/all.txt"
echo "load: $load before, $(load_now) after"
