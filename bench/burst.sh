#!/usr/bin/env bash
# shellcheck disable=SC2154 # the window variables come from xs_tables
# The game's anonymous memory (Pss_Anon) after a burst of presses of "JOGAR" sent faster than
# the game repaints, once it has played them all, against its own figure just before the burst:
# one pair a run, each run a fresh game in one X session. Shows the highest figure while the
# presses queue, too.
#   bench/burst.sh [build-dir] [runs] [presses]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
presses=${3:-100000}
source "$root/tests/desktop/xsession.sh"
xs_tables "$build/tests/desktop/print_tables"
source "$root/bench/pairs.sh"
source "$root/bench/memory.sh"
xs_start "$build/bench/burst"
XS_DEADLINE=$((XS_DEADLINE + runs * 120))

# The processor time the process has taken, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    echo $((fields[11] + fields[12]))
}

# Waits until the process has taken no processor time for half a second, and prints the
# highest Pss_Anon seen meanwhile.
idle_peak() {
    local pid=$1 before after peak now
    peak=$(pss_anon "$pid") after=$(cpu_ticks "$pid")
    while true; do
        before=$after
        sleep 0.5
        now=$(pss_anon "$pid") after=$(cpu_ticks "$pid")
        ((now <= peak)) || peak=$now
        ((after != before)) || break
        xs_check_deadline "the burst of presses"
    done
    echo "$peak"
}

# The game window, one play to give "JOGAR" the focus, then the burst of Space, sent while the
# game is stopped, so that it finds them all waiting. Prints the
# figure after the burst and the one before it to pairs.txt, and the highest to peaks.txt.
burst_figures() {
    xs_launch "$build/app/zambelo"
    xs_game_window "Ana"
    local f2=$XS_ID before peak
    press "$f2" "${F2_jogar[@]}"
    xs_poll "a play" xs_more_colours 2 "$f2" "${F2_lgp[@]}" 0 || xs_fail "no play"
    before=$(settled_pss "$XS_GAME")
    local sender senders=()
    kill -STOP "$XS_GAME" # the presses queue up meanwhile, as behind a slow repaint
    for ((sender = 0; sender < 8; sender++)); do # together faster than the game plays
        xdotool key --delay 0 --repeat-delay 0 --repeat $((presses / 8)) space &
        senders+=($!)
    done
    wait "${senders[@]}"
    kill -CONT "$XS_GAME"
    peak=$(idle_peak "$XS_GAME")
    echo "$(settled_pss "$XS_GAME") $before" >>"$XS_WORK/pairs.txt"
    echo "$peak" >>"$XS_WORK/peaks.txt"
    kill "$XS_GAME"
    xs_reap
}

load=$(load_now)
: >"$XS_WORK/pairs.txt"
: >"$XS_WORK/peaks.txt"
for ((i = 0; i < runs; i++)); do
    burst_figures
done
pairs_report "Pss_Anon after $presses presses of JOGAR" kB "before them" <"$XS_WORK/pairs.txt"
echo "highest while they queued: $(sort -n "$XS_WORK/peaks.txt" | tail -n 1) kB"
echo "load: $load before, $(load_now) after"
