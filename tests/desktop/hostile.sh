#!/usr/bin/env bash
# The real game in hostile surroundings: tight process limits, screens of 16 and 8 bits,
# fonts that lack Dosis or Liberation Sans. See hostile_drive.py for the table of cases.
#
#   tests/desktop/hostile.sh <path-to-zambelo> <path-to-print_tables> [<work-dir>]
#
# Logs, and a screenshot of any failure, go to <work-dir> (default: a "hostile" folder beside
# the program).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
usage="usage: hostile.sh <path-to-zambelo> <path-to-print_tables> [<work-dir>]"
program=$(realpath "${1:?$usage}")
tables=$(realpath "${2:?$usage}")
work=$(realpath -m "${3:-$(dirname "$program")/hostile}")

rm -rf "$work"
mkdir -p "$work"
run=$work
as_user=()
# Process limits do not bind root: as root, the cases run as the user nobody, from copies in a
# folder that nobody may read, and their logs come back into the work folder at the end.
if [[ $(id -u) -eq 0 ]]; then
    stage=$(mktemp -d)
    trap 'cp -r "$stage/work/." "$work/" 2>/dev/null || true; rm -rf "$stage"' EXIT
    chmod 0755 "$stage"
    mkdir -p "$stage/tests/desktop" "$stage/tests/windows" "$stage/work"
    cp "$program" "$stage/zambelo"
    cp "$tables" "$stage/print_tables"
    cp "$here"/hostile_drive.py "$here"/harness.py "$here"/names.py "$stage/tests/desktop/"
    cp "$here"/../windows/fonts-without-*.conf "$stage/tests/windows/"
    chown nobody "$stage/work"
    program=$stage/zambelo tables=$stage/print_tables here=$stage/tests/desktop run=$stage/work
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    echo "-- the cases run as nobody in $run, which is copied into $work at the end"
fi

"${as_user[@]}" /usr/bin/python3 -B "$here/hostile_drive.py" "$program" "$tables" "$run" \
    "$here/../windows"
