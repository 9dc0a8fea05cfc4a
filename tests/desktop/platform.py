"""The platform the game takes on a Wayland desktop when the player chose none, with DISPLAY
set as a session with Xwayland sets it: under GNOME, X11, framed by mutter with its own title
bar (mutter puts an X11 window that the game hides and shows again back where the player left
it, and places a Wayland window anew, on every Qt); under any other compositor, Wayland. A
player who asks for Wayland under GNOME gets it.

    platform.py <desktop> <zambelo> <print_tables> <work-dir>
"""

import os

import harness
from names import F1, F1_QUIT, FAUTOR, FAUTOR_LEAVE

# A display that no server answers: a game that took X11 there could not start.
UNSERVED_DISPLAY = ":999"


def frame_top(h, xid):
    extents = harness.output("xprop", "-id", xid, "_NET_FRAME_EXTENTS")
    return int(extents.split("=")[1].split(",")[2]) if "=" in extents else 0


def platform(h):
    gnome = h.desktop.current_desktop == "GNOME"
    display = h.desktop.x11_display if gnome else UNSERVED_DISPLAY
    h.launch(platform="", DISPLAY=display, WAYLAND_DEBUG="1")
    f1 = h.wait_window(F1)
    os.environ["DISPLAY"] = display
    caption, size = h.tables.caption(F1), h.tables.size(F1)
    on_wayland = "xdg_toplevel" in h.game_log()
    if not gnome:
        if not on_wayland or h.x_window(caption, size) is not None:
            h.fail("the game did not take Wayland, the platform of this compositor")
        h.note("the game is a Wayland client")
    else:
        if on_wayland:
            h.fail("under GNOME the game took Wayland, not X11 through Xwayland")
        # The window may be shown on the accessibility bus before mutter has mapped it.
        xid = h.wait("F1 on mutter's Xwayland", lambda: h.x_window(caption, size))
        h.wait("mutter's title bar on F1", lambda: frame_top(h, xid) > 0)
        h.note(f"the game is an X11 client, framed by mutter ({frame_top(h, xid)} px title bar)")
        harness.run("import", "-frame", "-window", xid, os.path.join(h.work, "F1-framed.png"))
    leave(h, f1)
    if gnome:
        h.launch(platform="wayland", DISPLAY=display, WAYLAND_DEBUG="1")
        f1 = h.wait_window(F1, "the start window F1, Wayland asked for")
        if "xdg_toplevel" not in h.game_log():
            h.fail("under GNOME the game did not take Wayland when the player asked for it")
        h.note("asked for Wayland under GNOME, the game is a Wayland client")
        leave(h, f1)


def leave(h, f1):
    h.press(f1, F1_QUIT)
    fautor = h.wait_window(FAUTOR)
    h.press(fautor, FAUTOR_LEAVE)
    h.wait_exit('after "SAIR" of the credits')


if __name__ == "__main__":
    harness.main(platform)
