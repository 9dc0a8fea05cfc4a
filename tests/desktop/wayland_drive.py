"""Starts the game on the Wayland compositor that wayland.sh runs, and drives it
through the accessibility bus as a screen reader would: the start window must
come up titled "ZAMBELO" with its client area of 549 x 443 pixels and the
application id of its menu entry, and "Sair" then the credits' "SAIR" must end
the game.

    wayland_drive.py <zambelo> <work-dir> <timeout-seconds> <application-id>
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

PROGRAM, WORK, TIMEOUT, APP_ID = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
LOG = os.path.join(WORK, "zambelo.log")


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    print(f"the game's Wayland log: {LOG}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition):
    """The first true value of condition(), polled for at most TIMEOUT seconds."""
    until = time.monotonic() + TIMEOUT
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > until:
            fail(f"{what}: nothing within {TIMEOUT:.0f} s; on the bus: {describe_bus()}")
        if game.poll() is not None and what != "the game ending":
            fail(f"the game ended with status {game.returncode} while {what}")
        time.sleep(0.2)


def children(accessible):
    try:
        return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
    except Exception:  # the application went away while it was read
        return []


def application():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.get_process_id() == game.pid:
            return app
    return None


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def window(title):
    """The shown top-level window with this title, if any."""
    app = application()
    for top in children(app) if app else []:
        if top is not None and top.name == title and showing(top):
            return top
    return None


def button(top, caption):
    found = pyatspi.findDescendant(
        top, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == caption)
    if found is None:
        fail(f'no button "{caption}" in the window "{top.name}"')
    return found


def press(top, caption):
    actions = button(top, caption).queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names:
        fail(f'the button "{caption}" offers no Press action, only {names}')
    actions.doAction(names.index("Press"))


def describe_bus():
    app = application()
    if app is None:
        return "no application of the game"
    return "; ".join(f'"{top.name}" ({"shown" if showing(top) else "hidden"})'
                     for top in children(app) if top is not None)


def screenshot(name):
    """The whole headless output as <work>/<name>.png."""
    before = set(os.listdir(WORK))
    subprocess.run(["weston-screenshooter"], cwd=WORK, check=True, timeout=TIMEOUT)
    made = [f for f in set(os.listdir(WORK)) - before if f.startswith("wayland-screenshot")]
    if made:
        os.replace(os.path.join(WORK, made[0]), os.path.join(WORK, f"{name}.png"))
        print(f"-- screenshot {os.path.join(WORK, name)}.png")


environment = dict(os.environ, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   WAYLAND_DEBUG="1", LANG="C.UTF-8", LC_ALL="C.UTF-8")
with open(LOG, "w") as log:
    game = subprocess.Popen([PROGRAM], env=environment, stdout=log, stderr=subprocess.STDOUT)
try:
    start = wait_for("waiting for the start window", lambda: window("ZAMBELO"))
    extents = start.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    if (extents.width, extents.height) != (549, 443):
        fail(f"the start window's client area is {extents.width} x {extents.height}, not 549 x 443")

    # What the compositor was told: the title and the application's id.
    def told(request):
        with open(LOG, encoding="utf-8", errors="replace") as text:
            return re.search(r"-> xdg_toplevel@\d+\." + re.escape(request), text.read())
    wait_for("waiting for the start window's title on the wire",
             lambda: told('set_title("ZAMBELO")'))
    if not told(f'set_app_id("{APP_ID}")'):
        fail(f"the game did not give the compositor the application id {APP_ID}")
    print(f'-- the start window: "ZAMBELO", {extents.width} x {extents.height}, application id {APP_ID}')
    screenshot("start")

    press(start, "Sair")
    credits = wait_for("waiting for the credits window", lambda: window("ZAMBELO - Autor"))
    wait_for("waiting for the start window to go", lambda: window("ZAMBELO") is None)
    press(credits, "SAIR")
    wait_for("the game ending", lambda: game.poll() is not None)
    if game.returncode != 0:
        fail(f"the game ended with status {game.returncode}")
    print("-- the game ended through its own \"Sair\" and \"SAIR\"")
finally:
    if game.poll() is None:
        game.kill()
        game.wait()
