#!/usr/bin/env bash
# The real game as a Wayland client of weston's headless compositor. Weston's
# headless output has no input devices, so the game is driven through the
# accessibility bus instead of by clicks: see wayland_drive.py.
#
#   tests/desktop/wayland.sh <path-to-zambelo> [<work-dir>]
#
# A screenshot of the start window and the game's Wayland log go to <work-dir>
# (default: a "wayland" folder beside the program).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:?usage: wayland.sh <path-to-zambelo> [<work-dir>]}")
work=$(realpath -m "${2:-$(dirname "$program")/wayland}")
readonly TIMEOUT=20 # seconds for any one wait

# A Wayland compositor finds the menu entry by the application id: the entry's file name.
entries=("$here"/../../desktop/*.desktop)
((${#entries[@]} == 1)) || { echo "FAIL: not one menu entry in desktop/: ${entries[*]}" >&2; exit 1; }
app_id=$(basename "${entries[0]}" .desktop)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"

# A private home and runtime folder: the compositor's socket, the session bus
# and the accessibility bus all live in here.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache \
    XDG_DATA_HOME=$work/home/.local/share XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"
unset DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME

weston_pid=
stop_weston() {
    [[ -z $weston_pid ]] || kill "$weston_pid" 2>/dev/null || true
    [[ -z $weston_pid ]] || wait "$weston_pid" 2>/dev/null || true
}
trap stop_weston EXIT

# --debug lets weston-screenshooter take pictures of the headless output.
readonly SOCKET=wayland-zambelo
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --idle-time=0 \
    --debug --socket="$SOCKET" >"$work/weston.log" 2>&1 &
weston_pid=$!
until [[ -S $XDG_RUNTIME_DIR/$SOCKET ]]; do
    kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(cat "$work/weston.log")"
    ((SECONDS < TIMEOUT)) || fail "weston did not open its socket within $TIMEOUT s"
    sleep 0.1
done
export WAYLAND_DISPLAY=$SOCKET
echo "-- weston on $XDG_RUNTIME_DIR/$SOCKET"

# A private session bus, on which the accessibility bus starts when first asked for.
dbus-run-session -- /usr/bin/python3 "$here/wayland_drive.py" "$program" "$work" "$TIMEOUT" "$app_id"
