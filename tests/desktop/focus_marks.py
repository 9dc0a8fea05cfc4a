"""Walks the tab cycle of every window of the real game that has tab stops, under the
desktop's default look and under qt6ct's dark "darker" scheme, and checks that each stop
shows where the keyboard focus is: Tab once round the cycle, then again, and compare the
screen with the focus on a control to the screen once the focus has moved on. In and round
the control (3 pixels out), at least as many pixels as a 2-pixel ring round it covers must
differ by a contrast ratio of 3:1 or more. A digit field hidden under its face box shows its
focus round the box. Windows are found by title, controls by accessible name, and every
place and size comes from the accessibility bus.

Runs on an X11 desktop of the harness (harness.py), whose private session bus starts the
accessibility bus with the session's own runtime folder; run() is the whole test:

    focus_marks.py <desktop> <zambelo> <print_tables> <work-dir>

Screenshots of a failing stop stay in <work-dir>.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

import harness

TIMEOUT = 30  # seconds for any one wait
AROUND = 3  # pixels round a control where its mark is looked for
RING = 2  # the mark covers at least the area of a ring this wide round the control
LEAST_CONTRAST = 3.0
SCHEMES = "/usr/share/qt6ct/colors"


class Failure(Exception):
    pass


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

    def save(self, path):
        size = f"{self.rect.width}x{self.rect.height}"
        subprocess.run(["convert", "-size", size, "-depth", "8", "rgb:-", path],
                       input=self.data, check=True, timeout=TIMEOUT)
        return path


def capture(rect):
    """The screen in `rect`, once it has settled: two captures in a row agree."""
    def grab():
        return subprocess.run(
            ["import", "-window", "root", "-crop", f"{rect.width}x{rect.height}+{rect.x}+{rect.y}",
             "+repage", "-depth", "8", "rgb:-"],
            capture_output=True, check=True, timeout=TIMEOUT).stdout
    last = grab()
    until = time.monotonic() + TIMEOUT
    while True:
        again = grab()
        if again == last:
            return Shot(rect, again)
        if time.monotonic() > until:
            raise Failure(f"the screen did not settle within {TIMEOUT} s")
        last = again


def standing_out(a, b, area):
    """Pixels of `area` whose colours in the two shots differ by LEAST_CONTRAST or more."""
    return sum(1 for y in range(area.y, area.y + area.height)
               for x in range(area.x, area.x + area.width)
               if contrast(a.pixel(x, y), b.pixel(x, y)) >= LEAST_CONTRAST)


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True, timeout=TIMEOUT)


class Game:
    """The game running under one colour scheme, seen through the accessibility bus."""

    def __init__(self, program, work, scheme):
        self.work, self.scheme = work, scheme
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           LANG="C.UTF-8", LC_ALL="C.UTF-8")
        environment.pop("QT_QPA_PLATFORMTHEME", None)
        if scheme != "default":
            if "XDG_CONFIG_HOME" not in os.environ:
                raise Failure("no private XDG_CONFIG_HOME for qt6ct's settings")
            folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "qt6ct")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "qt6ct.conf"), "w", encoding="utf-8") as settings:
                settings.write(f"[Appearance]\ncolor_scheme_path={SCHEMES}/{scheme}.conf\n"
                               "custom_palette=true\nstyle=Fusion\n")
            environment["QT_QPA_PLATFORMTHEME"] = "qt6ct"
        self.log = os.path.join(work, f"zambelo-{scheme}.log")
        with open(self.log, "w", encoding="utf-8") as log:
            self.process = subprocess.Popen([program], env=environment, stdout=log,
                                            stderr=subprocess.STDOUT)

    def wait_for(self, what, condition):
        """The first true value of condition(), polled for at most TIMEOUT seconds."""
        until = time.monotonic() + TIMEOUT
        while True:
            value = condition()
            if value:
                return value
            if self.process.poll() is not None:
                raise Failure(f"the game ended with status {self.process.returncode} while "
                              f"{what}; its output is in {self.log}")
            if time.monotonic() > until:
                raise Failure(f"{what}: nothing within {TIMEOUT} s; "
                              f"on the bus: {self.bus_report()}")
            time.sleep(0.1)

    def application(self):
        # The bus's news of applications that come and go arrives through the main loop.
        while GLib.MainContext.default().iteration(False):
            pass
        desktop = pyatspi.Registry.getDesktop(0)
        app = self.own_application(desktop)
        if app is None:
            desktop.clear_cache()  # it may still list the applications it saw first
            app = self.own_application(desktop)
        return app

    def own_application(self, desktop):
        for app in children(desktop):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def window(self, title, control):
        """The shown window with this title that holds a control of this name, if any."""
        app = self.application()
        for top in children(app) if app else []:
            if top is not None and top.name == title and has(top, pyatspi.STATE_SHOWING):
                if any(c.name == control for c in children(top)):
                    return top
        return None

    def active_window(self, title, control):
        top = self.wait_for(f'waiting for the window "{title}" with "{control}"',
                            lambda: self.window(title, control))
        self.wait_for(f'waiting for "{title}" to be active',
                      lambda: has(top, pyatspi.STATE_ACTIVE))
        return top

    def bus_report(self):
        app = self.application()
        if app is None:
            others = [f"{a.name} ({a.get_process_id()})" for a in
                      children(pyatspi.Registry.getDesktop(0)) if a is not None]
            return f"no application of the game ({self.process.pid}), only {others}"
        tops = []
        for top in children(app):
            if top is not None:
                shown = "shown" if has(top, pyatspi.STATE_SHOWING) else "hidden"
                focus = focused(top)
                tops.append(f'"{top.name}" ({shown}'
                            + (f", focus on {describe(focus)}" if focus else "") + ")")
        return "; ".join(tops)

    def tab_to(self, top, name):
        for _ in range(2 * len(children(top)) + 1):
            now = focused(top)
            if now is not None and now.name == name:
                return
            key("Tab")
            self.wait_for(f"waiting for Tab to move the focus from {describe(now)}",
                          lambda: moved_from(top, now))
        raise Failure(f'Tab never reached "{name}" in "{top.name}"')

    def walk(self, top, label):
        """Tabs round the window's cycle twice and checks every stop's mark; the failures."""
        window = Rect.of(top)
        stops = [c for c in children(top) if has(c, pyatspi.STATE_FOCUSABLE)
                 and has(c, pyatspi.STATE_SHOWING)]
        first = focused(top)
        if first is None:
            raise Failure(f'no control has the focus in "{top.name}" ({label})')
        before_the_keyboard = capture(window)

        order = [first]
        if len(stops) > 1:
            for _ in range(len(stops)):  # once round: from now on the window shows its focus
                key("Tab")
                order.append(self.wait_for(
                    f"waiting for Tab to move the focus from {describe(order[-1])}",
                    lambda: moved_from(top, order[-1])))
            if not same(order[-1], first):
                raise Failure(f'Tab went {len(stops)} times round "{top.name}" and did not come '
                              f"back to {describe(first)}: {[describe(s) for s in order]}")
            order.pop()
            missed = [describe(s) for s in stops if not any(same(s, o) for o in order)]
            if missed:
                raise Failure(f'Tab never reaches {missed} in "{top.name}"')

        # Once more round, each stop against the next.
        shots = [capture(window)]
        if len(stops) == 1:
            key("Tab")
            self.wait_for("waiting for Tab to show the focus of the window's only control",
                          lambda: capture(window).data != before_the_keyboard.data)
            shots = [capture(window), before_the_keyboard]
        else:
            for stop in order[1:] + [first]:
                key("Tab")
                self.wait_for(f"waiting for Tab to move the focus to {describe(stop)}",
                              lambda: same(focused(top), stop))
                shots.append(capture(window))

        failures = []
        places = [Rect.of(s) for s in order]
        for index, stop in enumerate(order):
            place = places[index]
            # A control that lies whole inside another is hidden under it: its mark goes round that.
            over = [p for i, p in enumerate(places) if i != index and p.contains(place)
                    and p.key() != place.key()]
            marked = (over[0] if over else place).within(window)
            area = marked.grown(AROUND).within(window)
            count = standing_out(shots[index], shots[index + 1], area)
            needed = marked.ring_area()
            verdict = "ok" if count >= needed else "FAIL"
            print(f"-- {self.scheme}, {label}: {describe(stop)}, marked round {marked}: "
                  f"{count} pixels stand out by {LEAST_CONTRAST}:1, {needed} needed: {verdict}")
            if count < needed:
                name = f"{self.scheme}-{label}-{index}"
                focused_png = shots[index].save(os.path.join(self.work, f"{name}-focused.png"))
                after_png = shots[index + 1].save(os.path.join(self.work, f"{name}-moved-on.png"))
                failures.append(f"{self.scheme}, {label}: {describe(stop)} shows {count} pixels "
                                f"standing out, not {needed} (screens: {focused_png}, {after_png})")
        return failures

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def children(accessible):
    try:
        return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
    except Exception:  # the application went away while it was read
        return []


def has(accessible, state):
    try:
        return accessible.getState().contains(state)
    except Exception:
        return False


def focused(top):
    for control in children(top):
        if control is not None and has(control, pyatspi.STATE_FOCUSED):
            return control
    return None


def moved_from(top, previous):
    """The control with the focus, if it is no longer `previous`."""
    now = focused(top)
    return now if now is not None and not same(now, previous) else None


def same(a, b):
    if a is None or b is None:
        return a is b
    return (a.getRole(), a.name, Rect.of(a).key()) == (b.getRole(), b.name, Rect.of(b).key())


def describe(accessible):
    if accessible is None:
        return "nothing"
    return f'{accessible.getRoleName()} "{accessible.name}"'


def play_through(game):
    """The whole road by keyboard, each window's cycle walked on the way; the failures."""
    failures = []
    f1 = game.active_window("ZAMBELO", "Começar Jogo")
    failures += game.walk(f1, "F1")
    game.tab_to(f1, "Começar Jogo")
    key("Return")

    fnome = game.active_window("ZAMBELO", "OK!")
    failures += game.walk(fnome, "Fnome")
    game.tab_to(fnome, "Insira o seu nome")
    subprocess.run(["xdotool", "type", "Joana"], check=True, timeout=TIMEOUT)
    game.tab_to(fnome, "OK!")
    key("Return")

    f2 = game.active_window("ZAMBELO - Jogar", "JOGAR")
    failures += game.walk(f2, "F2")
    game.tab_to(f2, "JOGAR")
    key("Return")
    game.wait_for("waiting for the play", lambda: any(
        c.name.startswith("Dado 1: ") for c in children(f2)))
    failures += game.walk(f2, "F2-played")

    game.tab_to(f2, "Estatísticas")
    key("Return")
    f3 = game.active_window("ZAMBELO - Estatísticas", "Ver Estatísticas")
    failures += game.walk(f3, "F3")
    subprocess.run(["wmctrl", "-F", "-a", "ZAMBELO - Jogar"], check=True, timeout=TIMEOUT)
    game.wait_for("waiting for the game window to be active again",
                  lambda: has(f2, pyatspi.STATE_ACTIVE))

    game.tab_to(f2, "SAIR")
    key("Return")
    fautor = game.active_window("ZAMBELO - Autor", "SAIR")
    failures += game.walk(fautor, "fautor")
    key("Return")
    game.wait_for("waiting for the game to end", lambda: game.process.poll() is not None)
    if game.process.returncode != 0:
        failures.append(f"the game ended with status {game.process.returncode}")
    return failures


def run(program, work, schemes=("default", "darker")):
    """Every scheme's road; the failures, each with the screenshots it keeps."""
    os.makedirs(work, exist_ok=True)
    failures = []
    for scheme in schemes:
        game = Game(program, work, scheme)
        try:
            failures += play_through(game)
        except Failure as failure:
            shot = os.path.join(work, f"failure-{scheme}-{time.strftime('%Y%m%d-%H%M%S')}.png")
            subprocess.run(["import", "-window", "root", shot], check=False, timeout=TIMEOUT)
            failures.append(f"{scheme}: {failure} (screen: {shot})")
        finally:
            game.end()
    return failures


def focus_marks(h):
    failures = run(h.program, h.work)
    if failures:
        h.fail("\n".join(failures))


if __name__ == "__main__":
    harness.main(focus_marks)
