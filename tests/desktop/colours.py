"""The game window under qt6ct's dark "darker" scheme, on an X11 desktop: it must look as it
does on a desktop without a colour scheme (qt6ct with none: its style's own palette), when it
starts under the scheme and when the desktop switches to it and back. Under the platform theme
of each X11 desktop (GNOME's, KDE's, none) it looks the same where that theme gives the
style's palette; where the theme gives colours of its own (Qt 6.8's GTK theme under GNOME: a
Base of #faf9f8), the game's texts take them.

    colours.py <desktop> <zambelo> <print_tables> <work-dir>
"""

import os

import harness
from names import F2, F2_PLAY, F2_PLAYS, F2_VERDICT, F2_WINS


def open_game_window(h, **environment):
    """Starts the game in this environment and goes through the start and name windows to
    the game window."""
    h.launch(**environment)
    f2 = harness.reach_game_window(h)
    harness.run("xdotool", "mousemove", "0", "0")  # no hover mark on any button
    return f2


def differing(h, a, b, mask=None):
    """Pixels that differ between two captures, less the rectangles of the mask."""
    if mask:
        a, b = masked(h, a, mask), masked(h, b, mask)
    result = harness.run("compare", "-metric", "AE", a, b,
                         os.path.join(h.work, f"diff-{name(a)}-{name(b)}.png"), check=False)
    if result.returncode > 1:  # 0: alike, 1: different, 2: no comparison
        h.fail(f"compare could not compare {a} with {b}: {result.stderr}")
    return int(float(result.stderr.split()[0]))


def name(path):
    return os.path.splitext(os.path.basename(path))[0]


def masked(h, path, rectangles):
    target = os.path.join(h.work, f"{name(path)}-masked.png")
    draw = []
    for x0, y0, x1, y1 in rectangles:
        draw += ["-draw", f"rectangle {x0},{y0} {x1},{y1}"]
    harness.run("convert", path, "-fill", "magenta", *draw, target)
    return target


def platform_parts(h):
    """The game window's push buttons, which the platform draws in the desktop's own colours,
    and the 2-pixel sunken borders of its picture boxes, as pixel rectangles."""
    rectangles = []
    for button in h.tables.controls(F2, "push button"):
        left, top, width, height = button["place"]
        rectangles.append((left // 15, top // 15, (left + width) // 15 - 1,
                           (top + height) // 15 - 1))
    for box in h.tables.controls(F2, "picture box"):
        if box["container"] is not None:
            continue
        left, top, width, height = box["place"]
        x0, y0, x1, y1 = left // 15, top // 15, (left + width) // 15 - 1, (top + height) // 15 - 1
        rectangles += [(x0, y0, x1, y0 + 1), (x0, y1 - 1, x1, y1), (x0, y0, x0 + 1, y1),
                       (x1 - 1, y0, x1, y1)]
    return rectangles


def capture(h, f2, picture):
    """The game window's client area, once it has settled: two captures in a row agree."""
    path = h.capture(f2, picture)
    again = f"{picture}-again"
    h.wait("the game window settling",
           lambda: differing(h, path, h.capture(f2, again)) == 0 or
           os.replace(os.path.join(h.work, f"{again}.png"), path))
    os.remove(os.path.join(h.work, f"{again}.png"))
    h.note(f"screenshot {path}")
    return path


def wait_until_like(h, f2, expected, picture, mask=None):
    """Waits until the game window shows what the expected capture shows."""
    def like():
        return differing(h, capture(h, f2, picture), expected, mask) == 0
    h.wait(f"the game window coming to look like {expected}", like)


# The light colours of the usual light desktop, which the game keeps under a dark scheme.
LIGHT_DESKTOP = {"HighlightedText": "#ffffff", "Base": "#ffffff"}
# The texts drawn on black after a play, each with the palette role of its colour.
PLAY_TEXTS = (("the verdict", F2_VERDICT, "HighlightedText"), ("the wins", F2_WINS, "Base"),
              ("the plays", F2_PLAYS, "Base"))


def expect_on_black(h, what, path, place, colour):
    """The text rectangle's most common colour is black, and it holds text of this colour."""
    left, top, width, height = place
    histogram = harness.run("convert", path, "-crop",
                            f"{width // 15}x{height // 15}+{left // 15}+{top // 15}",
                            "-format", "%c", "histogram:info:-").stdout
    rows = sorted((line for line in histogram.splitlines() if line.strip()),
                  key=lambda line: -int(line.split(":")[0]))
    if "#000000" not in rows[0]:
        h.fail(f"{what} in {path} is not on black: {rows[:3]}")
    if colour.upper() not in histogram.upper():
        h.fail(f"{what} in {path} has no text of {colour}: {rows[:3]}")


def played(h, f2, picture, palette):
    """A play, its texts on black in the palette's colours."""
    h.press(f2, F2_PLAY)
    harness.run("xdotool", "mousemove", "0", "0")
    h.wait("the play drawn", lambda: h.colours(f2, h.tables.place(F2, F2_VERDICT), 0) > 4)
    path = capture(h, f2, picture)
    h.capture(f2, f"{picture}-framed", frame=True)
    for what, field, role in PLAY_TEXTS:
        expect_on_black(h, what, path, h.tables.place(F2, field), palette[role])


def leave_game(h):
    h.game.terminate()
    h.wait("the game ending", lambda: h.game.poll() is not None)


def own_platform_theme(h, desktop, plain, plain_palette):
    """The game window under the platform theme that Qt picks for this XDG_CURRENT_DESKTOP."""
    environment = {"XDG_CURRENT_DESKTOP": desktop} if desktop else {}
    name = f"default-{(desktop or 'none').lower()}"
    h.note(f"the platform theme of {desktop or 'a desktop that names none'}")
    own_palette = h.palette(**environment)
    f2 = open_game_window(h, **environment)
    default = capture(h, f2, name)
    differences = {role: (colour, plain_palette.get(role))
                   for role, colour in own_palette.items() if colour != plain_palette.get(role)}
    if not differences:
        if (n := differing(h, plain, default)) != 0:
            h.fail(f"plain.png and {name}.png differ in {n} pixels")
    else:
        h.note(f"the platform theme's own colours (against the style's): {differences}")
    played(h, f2, f"{name}-played", own_palette)
    leave_game(h)


def colours(h):
    mask = platform_parts(h)
    harness.use_qt6ct_scheme(None)
    plain_palette = h.palette(QT_QPA_PLATFORMTHEME="qt6ct")

    h.note("qt6ct without a scheme: its style's own palette")
    f2 = open_game_window(h, QT_QPA_PLATFORMTHEME="qt6ct")
    plain = capture(h, f2, "plain")
    played(h, f2, "plain-played", plain_palette)
    leave_game(h)

    for desktop in harness.platform_themes():
        own_platform_theme(h, desktop, plain, plain_palette)

    h.note("started under qt6ct's darker scheme")
    harness.use_qt6ct_scheme("darker")
    f2 = open_game_window(h, QT_QPA_PLATFORMTHEME="qt6ct")
    darker = capture(h, f2, "darker")
    if (n := differing(h, plain, darker, mask)) != 0:
        h.fail(f"plain.png and darker.png differ in {n} pixels outside the buttons")
    played(h, f2, "darker-played", LIGHT_DESKTOP)
    leave_game(h)

    h.note("qt6ct without a scheme, then switched to darker and back")
    harness.use_qt6ct_scheme(None)
    f2 = open_game_window(h, QT_QPA_PLATFORMTHEME="qt6ct")
    wait_until_like(h, f2, plain, "again")
    # qt6ct only looks at its settings again some seconds after they change.
    harness.use_qt6ct_scheme("darker")
    wait_until_like(h, f2, darker, "switched")
    harness.use_qt6ct_scheme(None)
    wait_until_like(h, f2, plain, "switched-back")
    leave_game(h)


if __name__ == "__main__":
    harness.main(colours)
