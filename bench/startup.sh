#!/usr/bin/env bash
# How long the game takes from launch until its start window's first frame is painted, against
# a Qt program that shows one window with one label, both in the same X session, interleaved
# pairs.
#   bench/startup.sh [build-dir] [pairs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
pairs=${2:-25}
source "$root/tests/desktop/xsession.sh"
source "$root/bench/pairs.sh"
xs_start "$build/bench/startup"
log=$XS_WORK/frame.log

# Milliseconds from exec until the program notes its first painted frame (two lines in the log:
# timed_launch's moment, then the program's).
time_to_frame() {
    local program=$1 pid
    rm -f "$log"
    ZAMBELO_FRAME_LOG=$log QT_QPA_PLATFORM=xcb "$build/bench/timed_launch" "$program" \
        >/dev/null 2>&1 &
    pid=$!
    xs_poll "first frame of $program" bash -c "[[ \$(wc -l 2>/dev/null <'$log') -ge 2 ]]" ||
        xs_fail "$program noted no first frame"
    awk 'NR == 1 { start = $1 } NR == 2 { printf "%.2f\n", ($1 - start) / 1e6 }' "$log"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    xs_poll "window gone" bash -c "! xdotool search --onlyvisible --name '^ZAMBELO\$' >/dev/null 2>&1"
}

load=$(load_now)
for ((i = 0; i < pairs; i++)); do # interleaved, so a busy moment hits both
    echo "$(time_to_frame "$build/app/zambelo") $(time_to_frame "$build/bench/baseline_window")"
done >"$XS_WORK/pairs.txt"
pairs_report "first painted frame" ms "one-label window" <"$XS_WORK/pairs.txt"
echo "load: $load before, $(load_now) after"
