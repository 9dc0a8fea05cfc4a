# shellcheck shell=bash
# Reading a process's anonymous memory, and pressing the game's controls, for the memory
# benchmarks (bench/footprint.sh, bench/burst.sh).

pss_anon() {
    awk '/^Pss_Anon:/ { print $2 }' "/proc/$1/smaps_rollup"
}

# Pss_Anon in kB once twenty readings a tenth of a second apart agree within 8 kB: longer than
# the game rests after a press before handing free memory back.
settled_pss() {
    local pid=$1 last now same=0 tries=0
    last=$(pss_anon "$pid")
    while ((same < 20 && tries < 300)); do
        sleep 0.1
        now=$(pss_anon "$pid")
        if ((now - last <= 8 && last - now <= 8)); then same=$((same + 1)); else same=0; fi
        last=$now tries=$((tries + 1))
    done
    echo "$last"
}

# Brings a window of the game forward and clicks one of its controls.
press() {
    xdotool windowactivate --sync "$1" || xs_fail "the window $1 could not be brought forward"
    xs_click "$@"
}
