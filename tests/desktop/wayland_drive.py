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

import pyatspi

import atspi_game
from atspi_game import press

PROGRAM, WORK, TIMEOUT, APP_ID = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
LOG = os.path.join(WORK, "zambelo.log")


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    print(f"the game's Wayland log: {LOG}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition, ending=False):
    return atspi_game.wait_for(game, what, condition, TIMEOUT, ending)


def window(title):
    return atspi_game.window(game, title)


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
    wait_for("the game ending", lambda: game.poll() is not None, ending=True)
    if game.returncode != 0:
        fail(f"the game ended with status {game.returncode}")
    print("-- the game ended through its own \"Sair\" and \"SAIR\"")
except atspi_game.Failure as failure:
    fail(str(failure))
finally:
    if game.poll() is None:
        game.kill()
        game.wait()
