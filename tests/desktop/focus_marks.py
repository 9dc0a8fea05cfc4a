"""Walks the tab cycle of every window of the real game that has tab stops, under the default
look of each X11 desktop's platform theme (GNOME's, KDE's, none) and under qt6ct's dark
"darker" scheme, and checks that each stop
shows where the keyboard focus is: Tab once round the cycle, then again, and compare the
window with the focus on a control to the window once the focus has moved on. In and round
the control (3 pixels out), at least as many pixels as a 2-pixel ring round it covers must
differ by a contrast ratio of 3:1 or more. A digit field hidden under its face box shows its
focus round the box. Every place and size comes from the accessibility bus.

The focus is read from the accessibility bus. The program repaints some time after the focus
has moved, so the window is taken once it has changed round the control that took the focus,
and taken from the X server as the program drew it: on screen, a compositing window manager
shows it later still, and mutter first grows a new window into view, dimmed.

Runs on an X11 desktop of the harness (harness.py):

    focus_marks.py <desktop> <zambelo> <print_tables> <work-dir>

Screenshots of a failing stop stay in <work-dir>.
"""

import os
import subprocess
import time

import pyatspi

import harness
from harness import children, describe, focused, has
from names import F2, F2_LEAVE, F2_PLAY, F2_PLAYS, F2_STATISTICS, F3, FAUTOR

TIMEOUT = 30  # seconds for any one wait
AROUND = 3  # pixels round a control where its mark is looked for
RING = 2  # the mark covers at least the area of a ring this wide round the control
LEAST_CONTRAST = 3.0


def linear(channel):
    value = channel / 255
    return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4


LINEAR = [linear(c) for c in range(256)]


def luminance(rgb):
    red, green, blue = rgb
    return 0.2126 * LINEAR[red] + 0.7152 * LINEAR[green] + 0.0722 * LINEAR[blue]


def contrast(a, b):
    first, second = luminance(a), luminance(b)
    return (max(first, second) + 0.05) / (min(first, second) + 0.05)


class Rect:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    @staticmethod
    def of(accessible):
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return Rect(box.x, box.y, box.width, box.height)

    def grown(self, by):
        return Rect(self.x - by, self.y - by, self.width + 2 * by, self.height + 2 * by)

    def within(self, other):
        left, top = max(self.x, other.x), max(self.y, other.y)
        right = min(self.x + self.width, other.x + other.width)
        bottom = min(self.y + self.height, other.y + other.height)
        return Rect(left, top, max(0, right - left), max(0, bottom - top))

    def contains(self, other):
        return (self.x <= other.x and self.y <= other.y
                and other.x + other.width <= self.x + self.width
                and other.y + other.height <= self.y + self.height)

    def ring_area(self):
        """The area of a ring RING pixels wide round the rectangle."""
        return (self.width + 2 * RING) * (self.height + 2 * RING) - self.width * self.height

    def key(self):
        return (self.x, self.y, self.width, self.height)

    def __str__(self):
        return f"{self.width} x {self.height} at ({self.x}, {self.y})"


class Shot:
    """The screen's pixels in a rectangle, as RGB triples, row by row."""

    def __init__(self, rect, data):
        self.rect, self.data = rect, data

    def pixel(self, x, y):
        at = 3 * ((y - self.rect.y) * self.rect.width + (x - self.rect.x))
        return self.data[at], self.data[at + 1], self.data[at + 2]

    def rows(self, area):
        """The bytes of the pixels in `area`, row by row."""
        return [self.data[at:at + 3 * area.width]
                for at in (3 * ((y - self.rect.y) * self.rect.width + area.x - self.rect.x)
                           for y in range(area.y, area.y + area.height))]

    def save(self, path):
        size = f"{self.rect.width}x{self.rect.height}"
        subprocess.run(["convert", "-size", size, "-depth", "8", "rgb:-", path],
                       input=self.data, check=True, timeout=TIMEOUT)
        return path


def capture(h, shown, rect):
    """The window's pixels as the program drew them, which a compositing window manager shows
    as they are once its effects (mutter's growing a window into view) are over; taken once
    two captures in a row agree. `rect` is the window's place on screen."""
    def grab():
        data = subprocess.run(["import", "-window", shown.xid, "-depth", "8", "rgb:-"],
                              capture_output=True, check=True, timeout=TIMEOUT).stdout
        if len(data) != 3 * rect.width * rect.height:
            h.fail(f"the window {shown} on the X server is not {rect.width} x {rect.height}")
        return data
    last = grab()
    until = time.monotonic() + TIMEOUT
    while True:
        again = grab()
        if again == last:
            return Shot(rect, again)
        if time.monotonic() > until:
            h.fail(f"the window {shown} did not settle within {TIMEOUT} s")
        last = again


def standing_out(a, b, area):
    """Pixels of `area` whose colours in the two shots differ by LEAST_CONTRAST or more."""
    return sum(1 for y in range(area.y, area.y + area.height)
               for x in range(area.x, area.x + area.width)
               if contrast(a.pixel(x, y), b.pixel(x, y)) >= LEAST_CONTRAST)


def wait(h, what, condition):
    """The first true value of condition(), polled for at most TIMEOUT seconds; the game
    ending meanwhile is a failure."""
    def holds():
        h.check_game(what)
        return condition()
    return h.wait(what, holds, TIMEOUT)


def moved_from(top, previous):
    """The control with the focus, if it is no longer `previous`."""
    now = focused(top)
    return now if now is not None and not same(now, previous) else None


def same(a, b):
    if a is None or b is None:
        return a is b
    return (a.getRole(), a.name, Rect.of(a).key()) == (b.getRole(), b.name, Rect.of(b).key())


class Walk:
    """The tab stops of one shown window, and the window as they take the focus."""

    def __init__(self, h, shown):
        self.h, self.shown, self.top = h, shown, shown.accessible
        # A window manager may place a window after it is shown (KWin does): the program
        # tells the bus its new place once it has heard of it from the X server.
        self.window = wait(h, f"{shown} telling the bus the place the X server gives it",
                           self.placed)
        self.stops = [c for c in children(self.top) if has(c, pyatspi.STATE_FOCUSABLE)
                      and has(c, pyatspi.STATE_SHOWING)]
        self.places = [Rect.of(s) for s in self.stops]

    def placed(self):
        place = Rect.of(self.top)
        return place if place.key() == harness.x_geometry(self.shown.xid) else None

    def marked(self, stop):
        """Where the stop's mark goes: round the stop, or round a stop that lies over it whole."""
        place = Rect.of(stop)
        over = [p for p in self.places if p.contains(place) and p.key() != place.key()]
        return (over[0] if over else place).within(self.window)

    def looked_at(self, stop):
        """Where the stop's mark is looked for: in and round where it goes."""
        return self.marked(stop).grown(AROUND).within(self.window)

    def showing_focus(self, stop, before, what):
        """The window once it has changed from `before` in and round where the stop's mark
        goes: once the program has repainted for the focus there."""
        area = self.looked_at(stop)

        def changed():
            shot = capture(self.h, self.shown, self.window)
            return shot if shot.rows(area) != before.rows(area) else None
        return wait(self.h, f"{what}: the window changing in and round it ({area})", changed)

    def tab(self, shot, to=None):
        """Presses Tab: the stop that takes the focus (`to`, if given) and the window once it
        shows the focus there."""
        now = focused(self.top)
        self.h.keys("Tab")
        if to is None:
            to = wait(self.h, f"waiting for Tab to move the focus from {describe(now)}",
                      lambda: moved_from(self.top, now))
        else:
            wait(self.h, f"waiting for Tab to move the focus to {describe(to)}",
                 lambda: same(focused(self.top), to))
        return to, self.showing_focus(to, shot, f"Tab to {describe(to)}")


def walk(h, shown, scheme, label, failures):
    """Tabs round the window's cycle twice and checks every stop's mark; adds what fails to
    `failures`."""
    w = Walk(h, shown)
    first = focused(w.top)
    if first is None:
        h.fail(f"no control has the focus in {shown} ({label})")
    before_the_keyboard = capture(h, shown, w.window)

    order, shot = [first], before_the_keyboard
    if len(w.stops) > 1:
        for _ in range(len(w.stops)):  # once round: from now on the window shows its focus
            stop, shot = w.tab(shot)
            order.append(stop)
        if not same(order[-1], first):
            h.fail(f"Tab went {len(w.stops)} times round {shown} and did not come back to "
                   f"{describe(first)}: {[describe(s) for s in order]}")
        order.pop()
        missed = [describe(s) for s in w.stops if not any(same(s, o) for o in order)]
        if missed:
            h.fail(f"Tab never reaches {missed} in {shown}")

    # Once more round, each stop against the next.
    if len(w.stops) == 1:
        shots = [w.tab(shot, first)[1], before_the_keyboard]
    else:
        shots = [shot]
        for stop in order[1:] + [first]:
            shots.append(w.tab(shots[-1], stop)[1])

    for index, stop in enumerate(order):
        marked = w.marked(stop)
        count = standing_out(shots[index], shots[index + 1], w.looked_at(stop))
        needed = marked.ring_area()
        verdict = "ok" if count >= needed else "FAIL"
        print(f"-- {scheme}, {label}: {describe(stop)}, marked round {marked}: "
              f"{count} pixels stand out by {LEAST_CONTRAST}:1, {needed} needed: {verdict}")
        if count < needed:
            name = f"{scheme}-{label}-{index}"
            focused_png = shots[index].save(os.path.join(h.work, f"{name}-focused.png"))
            after_png = shots[index + 1].save(os.path.join(h.work, f"{name}-moved-on.png"))
            failures.append(f"{scheme}, {label}: {describe(stop)} shows {count} pixels "
                            f"standing out, not {needed} (screens: {focused_png}, {after_png})")


def active(h, shown):
    """The window once the game takes it as its active one."""
    wait(h, f"{shown} being active", lambda: has(shown.accessible, pyatspi.STATE_ACTIVE))
    return shown


def tab_to(h, shown, control):
    """Tab until the control of that name in the tables has the focus."""
    name, role = h.tables.accessible(shown.name, control)
    for _ in range(2 * len(children(shown.accessible)) + 1):
        now = focused(shown.accessible)
        if now is not None and (now.getRole(), now.name) == (role, name):
            return
        h.keys("Tab")
        wait(h, f"waiting for Tab to move the focus from {describe(now)}",
             lambda: moved_from(shown.accessible, now))
    h.fail(f'Tab never reached "{name}" ({control}) in {shown}')


def first_walk(h, look, shown, failures):
    """The window once active, its cycle walked from its first focus."""
    walk(h, active(h, shown), look, shown.name, failures)
    return shown


class Keyboard(harness.Hand):
    """The harness's way to the game window by keyboard, each window's cycle walked as it
    arrives; what fails goes to `failures`."""

    def __init__(self, h, look, failures):
        super().__init__(h)
        self.look, self.failures = look, failures

    def arrived(self, shown):
        first_walk(self.h, self.look, shown, self.failures)

    def press(self, shown, button):
        tab_to(self.h, shown, button)
        self.h.keys("Return")

    def write(self, shown, field, text):
        tab_to(self.h, shown, field)
        harness.run("xdotool", "type", text)


def looks():
    """The looks walked, by name, with the environment of the game that takes each: the
    default look of each X11 desktop's platform theme, and qt6ct's darker scheme."""
    return [(f"default-{(desktop or 'none').lower()}",
             {"XDG_CURRENT_DESKTOP": desktop} if desktop else {})
            for desktop in harness.platform_themes()] + [
        ("darker", {"QT_QPA_PLATFORMTHEME": "qt6ct"})]


def play_through(h, look, environment, failures):
    """The whole road by keyboard, each window's cycle walked on the way; adds what fails to
    `failures`."""
    h.launch(**environment)
    keyboard = Keyboard(h, look, failures)
    f2 = harness.reach_game_window(h, keyboard)
    keyboard.press(f2, F2_PLAY)
    wait(h, "waiting for the play", lambda: h.text(f2, F2_PLAYS) == "1")
    walk(h, f2, look, f"{F2}-played", failures)

    keyboard.press(f2, F2_STATISTICS)
    first_walk(h, look, h.wait_window(F3), failures)
    harness.run("xdotool", "windowactivate", "--sync", f2.xid)
    active(h, f2)

    keyboard.press(f2, F2_LEAVE)
    first_walk(h, look, h.wait_window(FAUTOR), failures)
    h.keys("Return")
    h.wait_exit('after "SAIR" of the credits')


def focus_marks(h):
    """Every look's road; the failures of all, each with the screenshots it keeps."""
    harness.use_qt6ct_scheme("darker")
    failures = []
    for look, environment in looks():
        try:
            play_through(h, look, environment, failures)
        except harness.Failure as failure:
            failures.append(f"{look}: {failure}")
        finally:
            h.end_game()
    if failures:
        raise harness.Failure("\n".join(failures))


if __name__ == "__main__":
    harness.main(focus_marks)
