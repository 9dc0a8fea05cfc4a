#!/usr/bin/env bash
# A press of "JOGAR" until the game window's pixels have settled, against a bare Qt window whose
# button changes five pictures and two labels: interleaved pairs in one process (press_bench),
# in a private X session.
#   bench/press.sh [build-dir] [pairs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
pairs=${2:-250}
source "$root/tests/desktop/xsession.sh"
source "$root/bench/pairs.sh"
xs_start "$build/bench/press"

load=$(load_now)
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$build/bench/press_bench" "$pairs" >"$XS_WORK/pairs.txt" \
    2>"$XS_WORK/painted.txt"
pairs_report "JOGAR press to settled pixels" ms "five pictures and two labels" <"$XS_WORK/pairs.txt"
tail -n 1 "$XS_WORK/painted.txt"
echo "load: $load before, $(load_now) after"
