"""The real game in hostile surroundings, each case in a process of its own on an X server of
its own without a window manager (the harness's "xvfb" desktop): it either plays as usual,
driven over the accessibility bus (start, name, one play, statistics, the credits and its own
end), or is refused at once with one line on standard error and status 1, never a crash.
hostile.sh runs it as a user whom process limits bind.

    hostile_drive.py <zambelo> <print_tables> <work-dir> <folder-of-the-font-settings>

Each case keeps its logs, and the screen at a failure, in a folder named for it.
"""

import os
import subprocess
import sys

import harness
from names import (F2_LEAVE, F2_PLAY, F2_PLAYS, F2_STATISTICS, F3, F3_PLAYS, F3_SHOW, FAUTOR,
                   FAUTOR_LEAVE, FNOME)

PLAYS = None


def cases(fonts):
    """what, screen depth, process limit, environment, the line it is refused with or PLAYS"""
    return [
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
         {"FONTCONFIG_FILE": os.path.join(fonts, "fonts-without-dosis.conf")}, PLAYS),
        ("fonts without Liberation Sans", 24, None,
         {"FONTCONFIG_FILE": os.path.join(fonts, "fonts-without-liberation-sans.conf")}, PLAYS),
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
    probe = harness.run("unshare", "--user", "--map-current-user", "true", check=False)
    return None if probe.returncode == 0 else probe.stderr.strip()


def check_limit_binds(h, limit):
    """Under the limit, a shell cannot start as many processes again beside itself."""
    if limit is None:
        return
    probe = harness.run(*under(limit), "sh", "-c",
                        f"for i in $(seq {limit}); do sleep 1 & done; wait", check=False)
    if probe.returncode == 0:
        h.fail(f"the limit does not bind: {limit} more processes started under it")


class NameWindowTaken(harness.Hand):
    """The bus's way to the game window, the name window taken on screen as it arrives."""

    def arrived(self, shown):
        if shown.name == FNOME:
            self.h.screenshot("name-window")


def plays(h):
    f2 = harness.reach_game_window(h, NameWindowTaken(h), name="Ana")
    h.press(f2, F2_PLAY)
    h.wait("the first play's count", lambda: h.text(f2, F2_PLAYS) == "1")
    h.press(f2, F2_STATISTICS)
    f3 = h.wait_window(F3)
    h.press(f3, F3_SHOW)
    h.wait("the figures of one play", lambda: h.text(f3, F3_PLAYS) == "1")
    h.press(f2, F2_LEAVE)
    credits = h.wait_window(FAUTOR)
    h.press(credits, FAUTOR_LEAVE)
    h.wait_exit('through its own "SAIR"')


def refused(h, line):
    h.wait_exit("when refused", status=1)
    lines = h.game_log().splitlines()
    if lines[-1:] != [line] or any(said.startswith("zambelo:") for said in lines[:-1]):
        h.fail(f"its output does not end in the one line «{line}»: {lines[-5:]}")


def folder(work, what):
    return os.path.join(work, "".join(c if c.isalnum() else "-" for c in what))


def one_case(number, program, print_tables, work, fonts):
    what, depth, limit, settings, refusal = cases(fonts)[int(number)]

    def test(h):
        check_limit_binds(h, limit)
        h.launch(under=under(limit), **settings)
        if refusal is PLAYS:
            plays(h)
        else:
            refused(h, refusal)
    harness.run_test(test, "xvfb", program, print_tables, folder(work, what), depth=depth)


def main(program, print_tables, work, fonts):
    """Each case in a process of its own, so that each has a session bus of its own: the
    accessibility library keeps to the first bus it is given."""
    failed = False
    for number, (what, _, limit, _, _) in enumerate(cases(fonts)):
        refusal = namespace_refusal() if limit is not None else None
        if refusal:
            print(f"skipped: {what}: no user namespace of its own for the limit ({refusal})")
            continue
        case = subprocess.run([sys.executable, "-B", __file__, "--case", str(number), program,
                               print_tables, work, fonts])
        print(f"{'ok' if case.returncode == 0 else 'FAIL'}: {what}", flush=True)
        output = os.path.join(folder(work, what), "zambelo-1.log")
        if case.returncode != 0 and os.path.exists(output):
            with open(output, errors="replace") as log:
                print("  the game's output:\n"
                      + "".join(f"    {line}" for line in log.readlines()[-20:]), end="")
        failed |= case.returncode != 0
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--case"]:
        one_case(*sys.argv[2:])
    elif len(sys.argv) == 5:
        main(*sys.argv[1:])
    else:
        sys.exit(f"usage: {sys.argv[0]} <zambelo> <print_tables> <work-dir> <font-settings>")
