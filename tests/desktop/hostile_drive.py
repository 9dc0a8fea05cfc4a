"""The real game in hostile surroundings, each on an Xvfb screen of its own: it either plays
as usual, driven over the accessibility bus (start, name, one play, statistics, the credits and
its own end), or is refused at once with one line on standard error and status 1, never a
crash. hostile.sh runs it on a private session bus, as a user whom process limits bind.

    hostile_drive.py <zambelo> <work-dir> <timeout-seconds> <folder-of-the-font-settings>
"""

import os
import subprocess
import sys
import time

import pyatspi

import harness
from harness import Failure, find_control

PROGRAM, WORK, TIMEOUT, FONTS = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]

PLAYS = None
CASES = [
    # what, screen depth, process limit, environment, the line it is refused with or PLAYS
    ("threads refused: a limit of 3 processes", 24, 3, {}, PLAYS),
    ("threads refused: a limit of 4 processes", 24, 4, {}, PLAYS),
    ("threads refused: a limit of 4 processes, 16 bits at twice the scale", 16, 4,
     {"QT_SCALE_FACTOR": "2"}, PLAYS),
    ("threads refused: a limit of 5 processes, 16 bits at twice the scale", 16, 5,
     {"QT_SCALE_FACTOR": "2"}, PLAYS),
    ("a screen of 16 bits", 16, None, {}, PLAYS),
    ("a screen of 8 bits", 8, None, {},
     "zambelo: o ecrã gráfico tem 8 bits de cor e o jogo precisa de 15 ou mais."),
    ("fonts without Dosis", 24, None,
     {"FONTCONFIG_FILE": os.path.join(FONTS, "fonts-without-dosis.conf")}, PLAYS),
    ("fonts without Liberation Sans", 24, None,
     {"FONTCONFIG_FILE": os.path.join(FONTS, "fonts-without-liberation-sans.conf")}, PLAYS),
]


def under(limit):
    """What runs a program under a limit of processes: in a user namespace of its own, where the
    limit counts the program's threads alone."""
    if limit is None:
        return []
    return ["unshare", "--user", "--map-current-user", "prlimit", f"--nproc={limit}"]


def namespace_refusal():
    """Why no user namespace can be made here (inside a chroot, or where the system turns them
    off for users), or None when one can."""
    probe = subprocess.run(["unshare", "--user", "--map-current-user", "true"],
                           capture_output=True, text=True, timeout=TIMEOUT)
    return None if probe.returncode == 0 else probe.stderr.strip()


def check_limit_binds(limit):
    """Under the limit, a shell cannot start as many processes again beside itself."""
    if limit is None:
        return
    probe = subprocess.run(under(limit) + ["sh", "-c", f"for i in $(seq {limit}); do sleep 1 & done; wait"],
                           capture_output=True, timeout=TIMEOUT)
    if probe.returncode == 0:
        raise Failure(f"the limit does not bind: {limit} more processes started under it")


def start_screen(depth, folder):
    """Xvfb at this depth on a free display: the server and its display name."""
    read, write = os.pipe()
    with open(os.path.join(folder, "xvfb.log"), "w") as log:
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"1280x1024x{depth}",
             "-nolisten", "tcp"], pass_fds=[write], stdout=log, stderr=subprocess.STDOUT)
    os.close(write)
    with os.fdopen(read) as answer:
        number = answer.readline().strip()
    if not number:
        raise Failure(f"Xvfb did not start at depth {depth}")
    return server, f":{number}"


def screenshot(display, path):
    subprocess.run(["import", "-display", display, "-window", "root", path],
                   timeout=TIMEOUT, check=False)


class Driven:
    """A game started here, driven over the accessibility bus."""

    def __init__(self, game):
        self.game = game

    def fail(self, message):
        lines = "; ".join(harness.window_lines(self.game.pid))
        raise Failure(f"{message}; on the bus: {lines}")

    def check_alive(self, what):
        if self.game.poll() is not None:
            self.fail(f"the game ended with status {self.game.returncode} while {what}")

    def wait(self, what, condition):
        return harness.poll(what, condition, TIMEOUT, self.fail, lambda: self.check_alive(what))

    def window(self, title, holding=None):
        """Waits for the shown window with this title (and a control of this name)."""
        return self.wait(f'waiting for the window "{title}"', lambda: next(
            (top for top in harness.shown_windows(self.game.pid, title)
             if holding is None or find_control(top, holding, pyatspi.ROLE_PUSH_BUTTON)), None))

    def control(self, top, name, role):
        found = find_control(top, name, role)
        if found is None:
            self.fail(f'no control "{name}" in the window "{top.name}"')
        return found

    def press(self, top, caption):
        harness.press_action(self.control(top, caption, pyatspi.ROLE_PUSH_BUTTON), self.fail)

    def field(self, top, name):
        return self.control(top, name, pyatspi.ROLE_TEXT)


def plays(game, display, folder):
    driven = Driven(game)
    start = driven.window("ZAMBELO", "Começar Jogo")
    driven.press(start, "Começar Jogo")
    names = driven.window("ZAMBELO", "OK!")
    screenshot(display, os.path.join(folder, "name-window.png"))
    harness.set_text(driven.field(names, "Insira o seu nome"), "Ana")
    driven.press(names, "OK!")
    playing = driven.window("ZAMBELO - Jogar")
    driven.press(playing, "JOGAR")
    plays_field = driven.field(playing, "Nº de jogadas")
    driven.wait("waiting for the first play's count", lambda: harness.text(plays_field) == "1")
    driven.press(playing, "Estatísticas")
    figures = driven.window("ZAMBELO - Estatísticas")
    driven.press(figures, "Ver Estatísticas")
    figures_field = driven.field(figures, "Nº de jogadas")
    driven.wait("waiting for the figures of one play", lambda: harness.text(figures_field) == "1")
    driven.press(playing, "SAIR")
    credits = driven.window("ZAMBELO - Autor")
    driven.press(credits, "SAIR")
    harness.poll("waiting for the game to end", lambda: game.poll() is not None, TIMEOUT,
                 driven.fail)
    if game.returncode != 0:
        raise Failure(f"the game ended through its own \"SAIR\" with status {game.returncode}")


def refused(game, line, output):
    try:
        game.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        Driven(game).fail(f"the game still runs after {TIMEOUT:.0f} s")
    if game.returncode != 1:
        raise Failure(f"the game ended with status {game.returncode}, not 1")
    with open(output, encoding="utf-8") as text:
        lines = text.read().splitlines()
    if lines[-1:] != [line] or any(said.startswith("zambelo:") for said in lines[:-1]):
        raise Failure(f"its output does not end in the one line «{line}»")


def run(what, depth, limit, settings, refusal):
    refusal_here = namespace_refusal() if limit is not None else None
    if refusal_here:
        print(f"skipped: {what}: no user namespace of its own for the limit ({refusal_here})")
        return True
    name = "".join(c if c.isalnum() else "-" for c in what)
    folder = os.path.join(WORK, name)
    os.makedirs(folder, exist_ok=True)
    server, display = start_screen(depth, folder)
    output = os.path.join(folder, "zambelo.log")
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                       **settings)
    game = None
    try:
        check_limit_binds(limit)
        with open(output, "w") as log:
            game = subprocess.Popen(under(limit) + [PROGRAM], env=environment, stdout=log,
                                    stderr=subprocess.STDOUT)
        if refusal is PLAYS:
            plays(game, display, folder)
        else:
            refused(game, refusal, output)
        print(f"ok: {what}")
        return True
    except Failure as failure:
        shot = f"failure-{time.strftime('%Y%m%d-%H%M%S')}.png"
        screenshot(display, os.path.join(folder, shot))
        print(f"FAIL: {what}: {failure}\n  the screen then: {name}/{shot} in the work folder\n"
              "  the game's output:")
        with open(output, encoding="utf-8", errors="replace") as log:
            print("".join(f"    {line}" for line in log.readlines()[-20:]), end="")
        return False
    finally:
        if game is not None and game.poll() is None:
            game.kill()
            game.wait()
        server.terminate()
        server.wait()


results = [run(*case) for case in CASES]
sys.exit(0 if all(results) else 1)
