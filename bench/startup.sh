#!/usr/bin/env bash
# How long the game takes from launch until its start window is on screen, against
# a Qt program that shows one empty window, both measured in the same X session.
#   bench/startup.sh [build-dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}
source "$root/tests/desktop/xsession.sh"
xs_start "$build/bench/startup"

# Milliseconds from launch until a window titled ZAMBELO is mapped.
time_to_window() {
    local program=$1 start pid
    start=$(date +%s%N)
    QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name '^ZAMBELO$' >/dev/null 2>&1; do
        sleep 0.002
    done
    echo $((($(date +%s%N) - start) / 1000000))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    xs_poll "window gone" bash -c "! xdotool search --onlyvisible --name '^ZAMBELO\$' >/dev/null 2>&1"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

game=() baseline=()
for ((i = 0; i < runs; i++)); do # interleaved, so a busy moment hits both
    game+=("$(time_to_window "$build/app/zambelo")")
    baseline+=("$(time_to_window "$build/bench/baseline_window")")
done
g=$(printf '%s\n' "${game[@]}" | median)
b=$(printf '%s\n' "${baseline[@]}" | median)
echo "start window on screen, median of $runs: game ${g} ms, empty Qt window ${b} ms," \
    "ratio $(awk -v g="$g" -v b="$b" 'BEGIN { printf "%.2f", g / b }')"
