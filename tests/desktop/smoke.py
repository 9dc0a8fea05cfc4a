"""A whole game played on a desktop, driven from outside like a player: the start window, the
name window and its refusal of an empty name, plays, the statistics and the credits, whose
"SAIR" ends the game. On X11 also the focus on each window's arrival, and the frames: closing
a warning keeps the game, closing the last window on screen ends it, and a minimised window,
still open, keeps it.

    smoke.py <desktop> <zambelo> <print_tables> <work-dir>
"""

import re

import harness
from names import (F1, F1_QUIT, F1_RULES, F1_START, F2, F2_FACE_BOXES, F2_FACES, F2_FIRST_DIE,
                   F2_LEAVE, F2_PLAY, F2_STATISTICS, F2_VERDICT, F3, F3_PERCENTAGE, F3_PLAYER,
                   F3_PLAYS, F3_SHOW, FAUTOR, FAUTOR_LEAVE, FINSTRUCOES, FNNOME, FNOME,
                   FNOME_NAME, FNOME_OK, FPROIBIDO)

APP_ID = "io.github.zambelo"  # the menu entry's file name, desktop/io.github.zambelo.desktop
ICON_SIZES = [16, 32, 48, 64, 128, 256]
# The control with the focus when each window with tab stops arrives: its first tab stop that
# takes the focus (in F2 the digit field under the first face box).
FIRST_FOCUS = {F1: F1_START, FNOME: FNOME_NAME, F2: F2_FIRST_DIE, F3: F3_PLAYS,
               FAUTOR: FAUTOR_LEAVE}


def icon_sizes(shown):
    """The sides of the icon's images that the window gives the window manager."""
    icon = harness.output("xprop", "-len", "2000000", "-id", shown.xid, "_NET_WM_ICON")
    return [int(side) for side in re.findall(r"Icon \((\d+) x \1\)", icon)]


def expect_blank(h, what, shown, place, margin):
    if shown.xid is not None and (n := h.colours(shown, place, margin)) > 2:
        h.fail(f"{what} should be blank but shows {n} colours")


def expect_drawn(h, what, shown, place, margin):
    if shown.xid is not None and (n := h.colours(shown, place, margin)) <= 4:
        h.fail(f"{what} should show something but has only {n} colours")


def one_application(h):
    """Exactly one application of the game's process on the accessibility bus: its own."""
    apps = h.applications()
    if len(apps) != 1:
        h.fail(f"{len(apps)} applications of the game on the accessibility bus: "
               + ", ".join(f'"{app.name}" with {app.childCount} windows' for app in apps))


def told_compositor(h, request):
    """Whether the game's Wayland log shows the request; libwayland 1.23 writes an object's
    id after "#" ("xdg_toplevel#15"), older ones after "@"."""
    return re.search(r"-> xdg_toplevel[@#]\d+\." + re.escape(request), h.game_log())


def arrived(h, shown):
    """A window of the game has arrived: on X11, the keyboard focus is on its first stop."""
    if shown.xid is not None and shown.name in FIRST_FOCUS:
        h.wait_focus(shown, FIRST_FOCUS[shown.name])


class Player(harness.Hand):
    """The harness's way to the game window, looking at each window as it arrives; the name,
    once written, is sent by keyboard on X11."""

    def __init__(self, h):
        super().__init__(h)
        self.named = False

    def arrived(self, shown):
        h = self.h
        arrived(h, shown)
        if shown.name == F1:
            start_window_checks(h, shown)
            h.screenshot("01-start")
        elif shown.name == FNNOME:
            h.screenshot("02-no-name")

    def press(self, shown, button):
        if shown.name == FNOME and button == FNOME_OK and self.named and shown.xid is not None:
            self.h.keys("Tab", "Return")
        else:
            super().press(shown, button)

    def write(self, shown, field, text):
        self.h.note("a name, then OK!")
        super().write(shown, field, text)
        self.named = True
        self.h.screenshot("03-name")


def start_window_checks(h, f1):
    one_application(h)
    if f1.xid is not None:
        # The class the menu entry's StartupWMClass names.
        wm_class = harness.output("xprop", "-id", f1.xid, "WM_CLASS").strip()
        if wm_class != 'WM_CLASS(STRING) = "zambelo", "zambelo"':
            h.fail(f"F1's window class is not zambelo: {wm_class}")
        # The icon, which follows the first frame, in every size for the window manager.
        h.wait("F1's icon in every size", lambda: icon_sizes(f1) == ICON_SIZES)
    else:
        # What the compositor was told: the title and the application's id.
        h.wait("the start window's title on the wire",
               lambda: told_compositor(h, 'set_title("ZAMBELO")'))
        if not told_compositor(h, f'set_app_id("{APP_ID}")'):
            h.fail(f"the game did not give the compositor the application id {APP_ID}")


def give_way(h, shown, button, window):
    """The harness's give_way, the window that arrives looked at."""
    next_window = h.give_way(shown, button, window)
    arrived(h, next_window)
    return next_window


def start_window(h):
    """The start window of the game just launched, once active."""
    f1 = h.wait_window(F1, active=True)
    arrived(h, f1)
    return f1


def statistics_refused(h, f2):
    """"Estatísticas" before any play: the warning, closed through its frame."""
    for box in F2_FACE_BOXES:
        expect_blank(h, f"the face box {box} before any play", f2, h.tables.place(F2, box), 3)
    expect_blank(h, "the verdict before any play", f2, h.tables.place(F2, F2_VERDICT), 0)
    h.screenshot("04-game")

    h.press(f2, F2_STATISTICS)
    warning = h.wait_window(FPROIBIDO, active=True)
    h.screenshot("05-no-play")
    h.close_beside_game(warning)
    if warning.xid is not None and not h.is_shown(f2):
        h.fail("F2 went away with the warning")


def play(h, f2):
    """A few plays: every face box shows a face and the verdict is written, whatever the dice."""
    for _ in range(3):
        h.press(f2, F2_PLAY)
    if f2.xid is None:
        return
    # The smallest face, inside the box's 2-pixel border.
    faces = [h.tables.place(F2, F2_FACES, i) for i in range(6)]
    width, height = min(face[2] for face in faces), min(face[3] for face in faces)
    for box in F2_FACE_BOXES:
        left, top, _, _ = h.tables.place(F2, box)
        h.wait(f"a face in the box {box} after three plays",
               lambda: h.colours(f2, (left, top, width, height), 2) > 20)
    expect_drawn(h, "the verdict after three plays", f2, h.tables.place(F2, F2_VERDICT), 0)
    h.screenshot("06-played")


def statistics(h, f2):
    """The statistics window, its figures blank until "Ver Estatísticas" fills them in."""
    h.press(f2, F2_STATISTICS)
    f3 = h.wait_window(F3, active=True)
    arrived(h, f3)
    expect_drawn(h, "the name in F3", f3, h.tables.place(F3, F3_PLAYER), 4)
    expect_blank(h, 'the plays in F3 before "Ver Estatísticas"', f3,
                 h.tables.place(F3, F3_PLAYS), 6)
    expect_blank(h, 'the percentage in F3 before "Ver Estatísticas"', f3,
                 h.tables.place(F3, F3_PERCENTAGE), 6)
    h.screenshot("07-statistics")

    h.press(f3, F3_SHOW)
    if f3.xid is not None:
        h.wait('"Ver Estatísticas" writing the number of plays',
               lambda: h.colours(f3, h.tables.place(F3, F3_PLAYS), 6) > 4)
        expect_drawn(h, 'the percentage in F3 after "Ver Estatísticas"', f3,
                     h.tables.place(F3, F3_PERCENTAGE), 6)
    else:
        h.wait('"Ver Estatísticas" writing the number of plays',
               lambda: h.text(f3, F3_PLAYS) != "")
    h.screenshot("08-figures")


def leave(h, f2):
    """"SAIR" of F2, the credits, and their "SAIR" ends the game."""
    if f2.xid is not None:
        harness.run("xdotool", "windowactivate", "--sync", f2.xid)  # a click brings F2 over F3
    fautor = give_way(h, f2, F2_LEAVE, FAUTOR)
    h.screenshot("09-credits")
    h.press(fautor, FAUTOR_LEAVE)
    h.wait_exit('after "SAIR" of the credits')


def close_start_window(h):
    """Closing the start window through its frame, before leaving it, ends the game."""
    h.launch()
    f1 = start_window(h)
    h.close(f1)
    h.wait_exit("after closing F1 through its frame")


def close_credits_window(h):
    """"Sair" of F1 leaves F1 hidden; closing the credits through the frame, the last window
    on screen, ends the game all the same."""
    h.launch()
    fautor = give_way(h, start_window(h), F1_QUIT, FAUTOR)
    h.close(fautor)
    h.wait_exit("after closing the credits, the last window on screen, through its frame")


def rules_then_name(h, after_rules=lambda rules: None):
    """The rules window from F1, then the name window, which hides F1: returns both."""
    h.launch()
    f1 = start_window(h)
    h.press(f1, F1_RULES)
    rules = h.wait_window(FINSTRUCOES, active=True)
    after_rules(rules)
    harness.run("xdotool", "windowactivate", "--sync", f1.xid)
    fnome = give_way(h, f1, F1_START, FNOME)
    return rules, fnome


def close_every_window(h):
    """The rules window and the name window, F1 hidden: closing both through their frames,
    the rules first, ends the game."""
    rules, fnome = rules_then_name(h)
    h.close_beside_game(rules)
    h.close(fnome)
    h.wait_exit("after closing the name window, the last window on screen, through its frame")


def close_beside_minimised(h):
    """A minimised window is still open: closing every other window, F1 hidden, keeps the
    game, whose minimised window the player can bring back and close, which ends it."""
    def minimise(rules):
        harness.run("xdotool", "windowminimize", rules.xid)
        h.wait_gone(rules, "the rules window after minimising it")

    rules, fnome = rules_then_name(h, after_rules=minimise)
    h.close(fnome)
    h.wait_gone(fnome, "the name window after closing it through its frame")
    # Brought back from the taskbar, as a player would: the game is still there and answers
    # (a game that ended has no window left for wmctrl to find: the wait says so).
    harness.run("wmctrl", "-i", "-a", rules.xid, check=False)
    h.wait("the minimised rules window back on screen", lambda: h.is_shown(rules),
           alive=h.game_name)
    h.wait_active(rules, "the rules window, restored")
    h.close(rules)
    h.wait_exit("after closing the rules window, restored, the last window on screen")


def smoke(h):
    h.note("a whole game")
    # On Wayland, the game's log shows what it tells the compositor.
    h.launch(**({} if h.desktop.x11 else {"WAYLAND_DEBUG": "1"}))
    h.note("an empty name is refused with a warning, then the name is written")
    f2 = harness.reach_game_window(h, Player(h), name="Joana Silva", refuse_empty=True)
    statistics_refused(h, f2)
    play(h, f2)
    statistics(h, f2)
    leave(h, f2)
    if h.desktop.x11:
        h.note("closing the start window ends the game")
        close_start_window(h)
        h.note("closing the credits, the last window on screen, ends the game")
        close_credits_window(h)
        h.note("closing every window on screen, F1 hidden, ends the game")
        close_every_window(h)
        h.note("a minimised window keeps the game until it is closed")
        close_beside_minimised(h)


if __name__ == "__main__":
    harness.main(smoke)
