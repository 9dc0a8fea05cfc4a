#!/usr/bin/env bash
# Runs focus_marks.py in a private X session (Xvfb and openbox, see xsession.sh) on a
# private session bus, where the accessibility bus starts on demand.
#
#   tests/desktop/focus_marks.sh <path-to-zambelo> [<work-dir>]
set -euo pipefail

if [[ -z ${ZAMBELO_SESSION_BUS:-} ]]; then
    ZAMBELO_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/xsession.sh
source "$here/xsession.sh"

program=$(realpath "${1:?usage: focus_marks.sh <path-to-zambelo> [<work-dir>]}")
work=$(realpath -m "${2:-$(dirname "$program")/focus_marks}")

bus=$DBUS_SESSION_BUS_ADDRESS
xs_start "$work"
rm -f "$work"/*.png
export DBUS_SESSION_BUS_ADDRESS=$bus
# The accessibility bus that the session bus starts keeps its socket in the runtime folder
# it is given: this session's own, not one that other sessions on the machine share.
dbus-update-activation-environment HOME XDG_RUNTIME_DIR XDG_CACHE_HOME XDG_CONFIG_HOME \
    XDG_DATA_HOME DISPLAY
/usr/bin/python3 "$here/focus_marks.py" "$program" "$work"
xs_note "passed in $((SECONDS - XS_START_SECONDS)) s"
