"""Windows keep their place and state on an X11 desktop, driven from outside like a player: a
window the game hides and shows again comes back where the player left it, with its client
size, and a minimised window that the game shows comes back restored and active.

    places.py <desktop> <zambelo> <print_tables> <work-dir>
"""

import harness
from names import (F1, F1_RULES, F1_START, F2, F2_PLAY, F2_RESET, F2_STATISTICS, F3,
                   FINSTRUCOES, FNNOME, FNOME, FNOME_NAME, FNOME_OK, FPROIBIDO)


def frame_place(h, shown):
    """Where the window's frame lies on the screen: its client's place less the frame's left
    and top extents."""
    info = harness.output("xwininfo", "-id", shown.xid)
    values = dict(line.strip().split(": ", 1) for line in info.splitlines() if ": " in line)
    x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
    extents = harness.output("xprop", "-id", shown.xid, "_NET_FRAME_EXTENTS")
    left, _, top, _ = (int(v) for v in extents.split("=")[1].split(",")) if "=" in extents \
        else (0, 0, 0, 0)
    return x - left, y - top


def move_to(h, shown, x, y):
    """Moves a window through the window manager, as a player dragging it would, to a place
    it would not choose itself; returns the frame's new place."""
    before = frame_place(h, shown)
    harness.run("wmctrl", "-i", "-r", shown.xid, "-e", f"0,{x},{y},-1,-1")
    h.wait(f"{shown.name} moving from {before}", lambda: frame_place(h, shown) != before)
    place = frame_place(h, shown)
    h.note(f"{shown.name} moved to {place}")
    return place


def expect_back(h, shown, place, what):
    """The frame where it was, and the client area of the window's stored size. A window
    manager may animate the frame on its way back: it has a deadline to arrive."""
    size = h.tables.size(shown.name)

    def back():
        return frame_place(h, shown) == place and harness.x_size(shown.xid) == size
    try:
        h.wait(f"{what} back at {place}", back)
    except harness.Failure:
        h.fail(f"{what} came back at {frame_place(h, shown)} with a client area of "
               f"{harness.x_size(shown.xid)} instead of {place} and {size}")
    h.note(f"{what} is back at {place}")


def restored_by(h, shown, source, button):
    """Minimises a window, presses the game's button that shows it, and expects it back on
    screen, active, in its place."""
    place = frame_place(h, shown)
    harness.run("xdotool", "windowminimize", shown.xid)
    h.wait_gone(shown, f"{shown.name} after minimising it")
    h.press(source, button)
    h.wait(f"{shown.name} restored by {button}", lambda: h.is_shown(shown))
    h.wait_active(shown, f"{shown.name}, restored")
    expect_back(h, shown, place, f"{shown.name}, restored,")


def comes_back_with_its_button(h, window, source, button):
    """Opens a window with the game's button, expects it back from minimised with the same
    button, and closes it through its frame."""
    h.press(source, button)
    shown = h.wait_window(window, active=True)
    restored_by(h, shown, source, button)
    h.screenshot(f"restored-{window}")
    h.close(shown)
    h.wait_gone(shown, f"{window} after closing it")


def shown_again(h, window, place, what):
    shown = h.wait_window(window, f"{window} {what}", active=True)
    expect_back(h, shown, place, window)
    h.screenshot(f"again-{window}")
    return shown


def places(h):
    h.launch()
    f1 = h.wait_window(F1, active=True)

    h.note('the rules window, minimised, comes back with "Instruções"')
    comes_back_with_its_button(h, FINSTRUCOES, f1, F1_RULES)

    fnome = h.give_way(f1, F1_START, FNOME)
    fnome_place = move_to(h, fnome, 700, 520)

    h.note('the missing-name warning, minimised, comes back with "OK!"')
    comes_back_with_its_button(h, FNNOME, fnome, FNOME_OK)

    h.type_into(fnome, FNOME_NAME, "Rita")
    f2 = h.give_way(fnome, FNOME_OK, F2)
    f2_place = move_to(h, f2, 40, 300)

    h.note('the no-play warning, minimised, comes back with "Estatísticas"')
    comes_back_with_its_button(h, FPROIBIDO, f2, F2_STATISTICS)

    h.note('"Reset" hides F2 and shows Fnome where it was')
    h.press(f2, F2_RESET)
    h.wait_gone(f2, 'F2 after "Reset"')
    fnome = shown_again(h, FNOME, fnome_place, 'after "Reset"')

    h.note('"OK!" hides Fnome and shows F2 where it was')
    h.type_into(fnome, FNOME_NAME, "Rita")
    h.press(fnome, FNOME_OK)
    h.wait_gone(fnome, 'Fnome after "OK!"')
    f2 = shown_again(h, F2, f2_place, 'after "OK!"')

    h.note("the statistics window, moved and minimised, comes back where it was")
    h.press(f2, F2_PLAY)
    h.press(f2, F2_STATISTICS)
    f3 = h.wait_window(F3, active=True)
    f3_place = move_to(h, f3, 720, 60)
    harness.run("xdotool", "windowactivate", "--sync", f2.xid)
    h.press(f2, F2_STATISTICS)
    h.wait_active(f3, "F3 shown again")
    expect_back(h, f3, f3_place, "F3, shown again,")
    restored_by(h, f3, f2, F2_STATISTICS)
    h.screenshot("restored-F3")


if __name__ == "__main__":
    harness.main(places)
