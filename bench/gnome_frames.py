"""How the game's windows behave in a GNOME Wayland session, on X11 through Xwayland and on
native Wayland: the title bar and its buttons, the places of windows hidden and shown again,
the keyboard focus of a window shown, and the Orca screen reader.

Headless mutter at scale 1 with the settings Debian gives GNOME, its screen cast for pictures
and its remote desktop for a pointer and a keyboard, which reach Wayland windows and their
title bars as a player's would. A window's place is read from the screen: the box of the
pixels that differ from the empty desktop while it is the only window shown.

    /usr/bin/python3 bench/gnome_frames.py [build-dir]   (after tools/setup test gnome-2x)

Prints what each step found, then a table; the screenshots stay in <build>/gnome-frames/,
among them the game window after a play (<platform>-places/F2-after-a-play.png).
A figure, not a test: it fails nothing.
"""

import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(ROOT, "bench"))
sys.path.insert(0, os.path.join(ROOT, "tests", "desktop"))

import gnome_2x  # noqa: E402
import harness  # noqa: E402
import screenreader  # noqa: E402
from names import F1, F1_START, F2, F2_PLAY, F2_RESET, FNOME, FNOME_NAME, FNOME_OK  # noqa: E402

DEBIAN_GNOME = gnome_2x.SESSIONS["native"][0]
KEYSYMS = {"Return": 0xFF0D}
MOVE = (-300, -200)  # how far a window is dragged by its title bar


class Screen:
    """The screen as pixels, with what differs from the empty desktop."""

    def __init__(self, cast, work):
        self.cast, self.work = cast, work
        self.empty = os.path.join(work, "empty.png")
        cast.settled(self.empty)

    def shot(self, name):
        path = os.path.join(self.work, f"{name}.png")
        self.cast.settled(path)
        return path

    def box(self, shot):
        """left, top, width and height of what differs from the empty desktop, or None."""
        box = gnome_2x.magick(self.empty, shot, "-compose", "difference", "-composite",
                              "-colorspace", "gray", "-threshold", "4%", "-format", "%@", "info:")
        width, height, left, top = (int(n) for n in box.replace("+", "x").split("x"))
        return None if width <= 1 or height <= 1 else (left, top, width, height)


def rows(shot, box):
    """The pixels of a box of the screenshot, as rows of (r, g, b)."""
    left, top, width, height = box
    raw = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{left}+{top}", "-depth",
                          "8", "rgb:-"], check=True, capture_output=True).stdout
    return [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


def client_origin(shot, size):
    """The start window's client area, black to its edges, in the screenshot."""
    found = gnome_2x.window_box(shot, size)
    return found[:2] if found else None


def differ(one, other):
    return sum(abs(a - b) for a, b in zip(one, other))


def title_buttons(shot, origin, width):
    """The buttons at the right of the title bar above a client area: the middle of each, from
    left to right, and the bar's height. The bar is the band of one colour just above the
    client area; a button is a run of columns in its right quarter holding pixels of another
    colour (its icon)."""
    left, top = origin
    depth = min(top, 60)
    above = rows(shot, (left, top - depth, width, depth))
    colour = above[-3][3]
    first = last = depth - 3
    while first > 0 and differ(above[first - 1][3], colour) < 12:
        first -= 1
    while last < depth - 1 and differ(above[last + 1][3], colour) < 12:
        last += 1
    marked = [any(differ(above[y][x], colour) > 60 for y in range(first + 2, last - 1))
              for x in range(width)]
    runs = []
    for x in range(width * 3 // 4, width):
        if marked[x]:
            if runs and x - runs[-1][1] <= 3:
                runs[-1][1] = x
            else:
                runs.append([x, x])
    middle = top - depth + (first + last) // 2
    # An icon is 16 pixels wide; a frame's edge is a line or two.
    return [(left + (begin + end) // 2, middle) for begin, end in runs if end - begin >= 6], \
        last - first + 1


def press_key(cast, text):
    for character in text:
        cast.key(KEYSYMS.get(character, ord(character)))


class Run:
    """One platform in a session of its own."""

    def __init__(self, h, platform, work):
        self.h, self.platform, self.work = h, platform, work
        self.figures = {}
        bus, connector, _, self.dpi = gnome_2x.start_session(h, 1.0)
        self.cast = gnome_2x.ScreenCast(h, bus, connector, remote=True)
        # mutter makes its pointer and keyboard with their first use: a click and a key on
        # the empty desktop, before any window.
        self.cast.click(1, 1)
        self.cast.key(0xFFE1)  # Shift
        self.screen = Screen(self.cast, work)

    def note(self, key, value):
        self.figures[key] = value
        self.h.note(f"{self.platform}: {key}: {value}")

    def launch(self):
        self.h.launch(platform=self.platform, DISPLAY=self.h.desktop.x11_display,
                      WAYLAND_DEBUG="1")
        f1 = self.h.wait_window(F1)
        taken = "wayland" if "xdg_toplevel" in self.h.game_log() else "xcb"
        if taken != self.platform:
            self.h.fail(f"the game took {taken}, not {self.platform}")
        return f1

    def box_once(self, what, name, holds):
        """The box of what is on screen once holds(box) is true."""
        def found():
            box = self.screen.box(self.screen.shot(name))
            return box if box and holds(box) else None
        return self.h.wait(what, found)

    def shown_box(self, name, what):
        """The box of the one window on screen, once it is there and still."""
        size = self.h.tables.size(name)

        def whole():
            shot = self.screen.shot(f"{name}-{what}")
            box = self.screen.box(shot)
            return box if box and box[2] >= size[0] and box[3] >= size[1] else None
        return self.h.wait(f"{name} on screen ({what})", whole)

    def origin(self, box):
        """The client area's top left on screen: the frame's box less the offsets measured on
        the start window."""
        return box[0] + self.offset[0], box[1] + self.offset[1]

    def click_control(self, name, box, control):
        left, top, width, height = self.h.tables.place(name, control)
        x, y = self.origin(box)
        self.cast.click(x + harness.pixels(left + width // 2),
                        y + harness.pixels(top + height // 2))

    def active(self, shown):
        import pyatspi
        return harness.has(shown.accessible, pyatspi.STATE_ACTIVE)


def frame_figures(run):
    """The start window's title bar, its buttons, a drag by the bar, a double click on it and
    its close button; the offsets of the client area in the frame's box, for the other parts."""
    h = run.h
    run.launch()
    size = h.tables.size(F1)
    box = run.shown_box(F1, "shown")
    origin = h.wait("F1's client area on screen",
                    lambda: client_origin(run.screen.shot("F1-client"), size))
    run.offset = (origin[0] - box[0], origin[1] - box[1])
    shot = run.screen.shot("F1-framed")
    buttons, bar = title_buttons(shot, origin, size[0])
    run.note("title bar buttons", len(buttons))
    gnome_2x.magick(shot, "-crop", "{2}x{3}+{0}+{1}".format(*box), "+repage",
                    os.path.join(run.work, "F1-frame.png"))

    start = (origin[0] + size[0] // 4, origin[1] - bar // 2)
    run.cast.drag(start, (start[0] + MOVE[0], start[1] + MOVE[1]))
    moved = run.box_once("F1 moved by its title bar", "F1-dragged", lambda b: b != box)
    run.note("dragged by the title bar", f"{box[:2]} -> {moved[:2]}")
    box = moved
    origin = run.origin(box)
    buttons, bar = title_buttons(run.screen.shot("F1-moved"), origin, size[0])

    # GNOME maximises a window whose title bar is clicked twice.
    title = (origin[0] + size[0] // 4, origin[1] - bar // 2)
    run.cast.click(*title)
    run.cast.click(*title)
    try:
        grown = run.box_once("F1 maximised", "F1-maximised", lambda b: b[2] > box[2] + 100)
        title = (grown[0] + grown[2] // 4, grown[1] + 10)
        run.cast.click(*title)
        run.cast.click(*title)
        box = run.box_once("F1 back to its size", "F1-restored", lambda b: b[2] < grown[2])
        run.note("a double click on the title bar", "maximises; another restores")
    except harness.Failure:
        run.note("a double click on the title bar", "not both")
    origin = run.origin(box)
    buttons, bar = title_buttons(run.screen.shot("F1-restored"), origin, size[0])

    close = buttons[-1] if buttons else None
    if close is None:
        run.note("close button", "none found")
        h.end_game()
        return
    run.cast.click(*close)
    try:
        h.wait("the game ending once F1 was closed by its frame",
               lambda: h.game.poll() is not None)
        run.note("close button on the last window", f"the game ended, status {h.game.returncode}")
    except harness.Failure:
        run.note("close button on the last window", "the game is still running")
        h.end_game()


def places_and_focus(run):
    """Fnome and F2, each dragged to a place of the player's, hidden and shown again by the
    game's buttons; the focus of each window shown; typing into the name field."""
    h = run.h
    f1 = run.launch()
    box = run.shown_box(F1, "shown")
    run.note("F1 active when first shown", wait_true(h, lambda: run.active(f1)))
    run.click_control(F1, box, F1_START)
    fnome = h.wait_window(FNOME)
    box = run.shown_box(FNOME, "first")
    run.note("Fnome active after a click on Começar Jogo", wait_true(h, lambda: run.active(fnome)))
    press_key(run.cast, "Rita")
    field = h.control(fnome, FNOME_NAME)
    run.note("keys typed reach Fnome's field", wait_true(h, lambda: harness.text(field) == "Rita"))
    fnome_place = drag_by_title(run, FNOME, box)

    run.click_control(FNOME, run.shown_box(FNOME, "moved"), FNOME_OK)
    f2 = h.wait_window(F2)
    box = run.shown_box(F2, "first")
    run.note("F2 active after OK!", wait_true(h, lambda: run.active(f2)))
    f2_place = drag_by_title(run, F2, box)

    run.click_control(F2, run.shown_box(F2, "moved"), F2_RESET)
    fnome = h.wait_window(FNOME)
    box = run.shown_box(FNOME, "again")
    run.note("Fnome shown again by Reset: where the player left it",
             f"{box[:2] == fnome_place} (left at {fnome_place}, back at {box[:2]})")
    run.note("Fnome active after Reset", wait_true(h, lambda: run.active(fnome)))
    field = h.control(fnome, FNOME_NAME)
    run.click_control(FNOME, box, FNOME_NAME)
    press_key(run.cast, "Ana")
    run.note("keys typed reach Fnome's field again, clicked",
             wait_true(h, lambda: harness.text(field) == "Ana"))
    run.click_control(FNOME, box, FNOME_OK)
    f2 = h.wait_window(F2)
    box = run.shown_box(F2, "again")
    run.note("F2 shown again by OK!: where the player left it",
             f"{box[:2] == f2_place} (left at {f2_place}, back at {box[:2]})")
    run.note("F2 active after OK! again", wait_true(h, lambda: run.active(f2)))

    # The game window after a play, with its frame, for a look.
    run.click_control(F2, box, F2_PLAY)
    h.wait("the verdict of a play", lambda: verdict(f2))
    run.note("F2 active after a play", wait_true(h, lambda: run.active(f2)))
    run.cast.point(0, 0)
    shot = run.screen.shot("F2-played")
    box = run.screen.box(shot)
    gnome_2x.magick(shot, "-crop", "{2}x{3}+{0}+{1}".format(*box), "+repage",
                    os.path.join(run.work, "F2-after-a-play.png"))
    h.end_game()


def drag_by_title(run, name, box):
    """Drags the window by its title bar; returns its new place."""
    x, y = run.origin(box)
    start = (x + 40, y - 10)
    run.cast.drag(start, (start[0] + MOVE[0], start[1] + MOVE[1]))
    moved = run.box_once(f"{name} dragged", f"{name}-dragged", lambda b: b != box)
    run.note(f"{name} dragged by its title bar", f"{box[:2]} -> {moved[:2]}")
    return moved[:2]


def reader(run):
    """Orca, listening: the name field when Fnome is shown, and a play when JOGAR is
    clicked."""
    h = run.h
    ear = screenreader.Listener(h)
    os.environ["DISPLAY"] = h.desktop.x11_display  # as GNOME's session gives it: Orca needs it
    try:
        screenreader.start_speech(h, ear)
        ear.mark()
        run.launch()
        box = run.shown_box(F1, "shown")
        run.note("Orca reads F1's focused button", heard(h, ear, spoken(h, F1, F1_START)))
        run.click_control(F1, box, F1_START)
        ear.mark()
        fnome = h.wait_window(FNOME)
        box = run.shown_box(FNOME, "shown")
        run.note("Orca reads Fnome's field when shown",
                 heard(h, ear, spoken(h, FNOME, FNOME_NAME)))
        field = h.control(fnome, FNOME_NAME)
        before = os.path.getsize(ear.protocol)
        press_key(run.cast, "Rita")
        h.wait("the name typed", lambda: harness.text(field) == "Rita")
        run.note("Orca echoes the keys typed", wait_true(h, lambda: echoed(ear, before, "Rita")))
        run.click_control(FNOME, box, FNOME_OK)
        h.wait_window(F2)
        box = run.shown_box(F2, "shown")
        ear.mark()
        run.click_control(F2, box, F2_PLAY)
        run.note("Orca announces a play",
                 heard(h, ear, r"(Ganhou|Perdeu) esta jogada! Dados: [1-6](, [1-6]){4}"))
    finally:
        ear.keep()
        h.end_game()


def echoed(ear, start, typed):
    """Whether Orca asked for each key typed to be spoken, as a key or as a character, since
    that point of speech-dispatcher's log."""
    with open(ear.protocol, "rb") as log:
        log.seek(start)
        said = log.read().decode("utf-8", "replace")
    return all(re.search(rf"(KEY|CHAR) {re.escape(c)}\b", said, re.IGNORECASE) for c in typed)


def spoken(h, window, control):
    """What a screen reader says of the control: its accessible name, as a pattern."""
    return re.escape(h.tables.accessible(window, control)[0])


def heard(h, ear, pattern):
    try:
        return h.wait(f"Orca saying /{pattern}/", lambda: re.search(pattern, ear.said())).group(0)
    except harness.Failure:
        return f'no; it said "{ear.said()[-200:]}"'


def wait_true(h, condition):
    try:
        return bool(h.wait("the condition", condition, 5))
    except harness.Failure:
        return False


def verdict(shown):
    """The control that says whether the play was won, once it says it."""
    import pyatspi
    return pyatspi.findDescendant(shown.accessible, lambda a: "esta jogada!" in (a.name or ""))


def one_case(build, part, platform):
    work = os.path.join(build, "gnome-frames", f"{platform}-{part}")
    program = os.path.join(build, "app", "zambelo")
    tables = os.path.join(build, "tests", "desktop", "print_tables")
    gnome_2x.ScaledMutter.features = DEBIAN_GNOME
    gnome_2x.ScaledMutter.monitor = (1600, 1200)
    with harness.Harness("mutter-scaled", program, tables, work) as h:
        run = Run(h, platform, work)
        offsets = os.path.join(build, "gnome-frames", f"{platform}-offsets.json")
        if part == "frames":
            frame_figures(run)
            with open(offsets, "w") as out:
                json.dump(run.offset, out)
        else:
            with open(offsets) as saved:
                run.offset = tuple(json.load(saved))
            (places_and_focus if part == "places" else reader)(run)
    print(json.dumps(run.figures))


def main():
    build = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    figures = {}
    for platform in gnome_2x.PLATFORMS:
        for part in ("frames", "places", "reader"):
            case = subprocess.run([sys.executable, __file__, "--case", build, part, platform],
                                  stdout=subprocess.PIPE, text=True)
            *notes, last = case.stdout.splitlines() or [""]
            print("\n".join(notes), flush=True)
            if case.returncode != 0:
                print(f"-- {platform}, {part}: failed (see above)")
                continue
            for key, value in json.loads(last).items():
                figures.setdefault(key, {})[platform] = value
    print("\nin a GNOME Wayland session (headless mutter, scale 1, Debian's GNOME settings)")
    print(f"{'':52} | {' | '.join(gnome_2x.PLATFORMS)}")
    for key, values in figures.items():
        print(f"{key:52} | {' | '.join(str(values.get(p, '-')) for p in gnome_2x.PLATFORMS)}")


if __name__ == "__main__":
    if sys.argv[1:2] == ["--case"]:
        one_case(*sys.argv[2:])
    else:
        main()
