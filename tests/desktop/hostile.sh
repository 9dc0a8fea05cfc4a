#!/usr/bin/env bash
# The real game in hostile surroundings: tight process limits, screens of 16 and 8 bits,
# fonts that lack Dosis or Liberation Sans. See hostile_drive.py for the table of cases.
#
#   tests/desktop/hostile.sh <path-to-zambelo> [<work-dir>]
#
# Logs, and a screenshot of any failure, go to <work-dir> (default: a "hostile" folder beside
# the program).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:?usage: hostile.sh <path-to-zambelo> [<work-dir>]}")
work=$(realpath -m "${2:-$(dirname "$program")/hostile}")
readonly TIMEOUT=60 # seconds for any one wait; a first start may read every font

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
    cp "$here"/hostile_drive.py "$here"/harness.py "$stage/tests/desktop/"
    cp "$here"/../windows/fonts-without-*.conf "$stage/tests/windows/"
    chown nobody "$stage/work"
    program=$stage/zambelo here=$stage/tests/desktop run=$stage/work
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# A private home and runtime folder, where the session bus and the accessibility bus live.
mkdir -p "$run/home" "$run/runtime"
chmod 0700 "$run/runtime"
[[ ${#as_user[@]} -eq 0 ]] || chown nobody "$run/home" "$run/runtime"
"${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u SESSION_MANAGER \
    -u QT_QPA_PLATFORMTHEME HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime" \
    XDG_CONFIG_HOME="$run/home/.config" XDG_CACHE_HOME="$run/home/.cache" \
    dbus-run-session -- /usr/bin/python3 -B "$here/hostile_drive.py" "$program" "$run" "$TIMEOUT" \
    "$here/../windows"
