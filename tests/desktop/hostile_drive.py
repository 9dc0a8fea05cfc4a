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

import atspi_game
from atspi_game import Failure, field, field_text, press

PROGRAM, WORK, TIMEOUT, FONTS = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]

# A process limit binds in a user namespace of its own, which counts only the game's threads.
def limited(processes):
    return ["unshare", "--user", "--map-current-user", "prlimit", f"--nproc={processes}"]


def check_limit_binds(before):
    """Under the limit, a shell cannot start as many processes as the limit beside itself."""
    if not before:
        return
    processes = int(before[-1].split("=")[1])
    probe = subprocess.run(before + ["sh", "-c", f"for i in $(seq {processes}); do sleep 1 & done; wait"],
                           capture_output=True, text=True, timeout=TIMEOUT)
    if probe.returncode == 0:
        raise Failure(f"the limit does not bind: {processes} more processes started under it")


PLAYS = None
CASES = [
    # what, screen depth, before the program, environment, the refusal or PLAYS
    ("threads refused: a limit of 3 processes", 24, limited(3), {}, PLAYS),
    ("threads refused: a limit of 4 processes", 24, limited(4), {}, PLAYS),
    ("a screen of 16 bits", 16, [], {}, PLAYS),
    ("a screen of 8 bits", 8, [], {},
     "zambelo: o ecrã gráfico tem 8 bits de cor e o jogo precisa de 15 ou mais."),
    ("fonts without Dosis", 24, [],
     {"FONTCONFIG_FILE": os.path.join(FONTS, "fonts-without-dosis.conf")}, PLAYS),
    ("fonts without Liberation Sans", 24, [],
     {"FONTCONFIG_FILE": os.path.join(FONTS, "fonts-without-liberation-sans.conf")}, PLAYS),
]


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


def plays(game, display, folder):
    wait = lambda what, condition: atspi_game.wait_for(game, what, condition, TIMEOUT)
    start = wait("waiting for the start window", lambda: atspi_game.window(game, "ZAMBELO", "Começar Jogo"))
    press(start, "Começar Jogo")
    names = wait("waiting for the name window", lambda: atspi_game.window(game, "ZAMBELO", "OK!"))
    screenshot(display, os.path.join(folder, "name-window.png"))
    field(names, "Insira o seu nome").queryEditableText().setTextContents("Ana")
    press(names, "OK!")
    playing = wait("waiting for the game window", lambda: atspi_game.window(game, "ZAMBELO - Jogar"))
    press(playing, "JOGAR")
    wait("waiting for the first play's count", lambda: field_text(playing, "Nº de jogadas") == "1")
    press(playing, "Estatísticas")
    figures = wait("waiting for the statistics window",
                   lambda: atspi_game.window(game, "ZAMBELO - Estatísticas"))
    press(figures, "Ver Estatísticas")
    wait("waiting for the statistics of one play", lambda: field_text(figures, "Nº de jogadas") == "1")
    press(playing, "SAIR")
    credits = wait("waiting for the credits window", lambda: atspi_game.window(game, "ZAMBELO - Autor"))
    press(credits, "SAIR")
    atspi_game.wait_for(game, "waiting for the game to end", lambda: game.poll() is not None,
                        TIMEOUT, ending=True)
    if game.returncode != 0:
        raise Failure(f"the game ended through its own \"SAIR\" with status {game.returncode}")


def refused(game, line):
    try:
        game.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"the game still runs after {TIMEOUT:.0f} s; on the bus: "
                      f"{atspi_game.describe_bus(game)}")
    if game.returncode != 1:
        raise Failure(f"the game ended with status {game.returncode}, not 1")


def run(what, depth, before, settings, refusal):
    folder = os.path.join(WORK, "".join(c if c.isalnum() else "-" for c in what))
    os.makedirs(folder, exist_ok=True)
    server, display = start_screen(depth, folder)
    errors = os.path.join(folder, "zambelo.log")
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                       **settings)
    game = None
    try:
        check_limit_binds(before)
        with open(errors, "w") as log:
            game = subprocess.Popen(before + [PROGRAM], env=environment, stdout=log, stderr=log)
        if refusal is PLAYS:
            plays(game, display, folder)
        else:
            refused(game, refusal)
            with open(errors, encoding="utf-8") as log:
                lines = log.read().splitlines()
            if lines[-1:] != [refusal] or any(l.startswith("zambelo:") for l in lines[:-1]):
                raise Failure(f"standard error does not end in the one line «{refusal}»")
        print(f"ok: {what}")
        return True
    except Failure as failure:
        shot = os.path.join(folder, f"failure-{time.strftime('%Y%m%d-%H%M%S')}.png")
        screenshot(display, shot)
        print(f"FAIL: {what}: {failure}\n  the screen then: {shot}\n  the game's output:")
        with open(errors, encoding="utf-8", errors="replace") as log:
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
