"""The game's windows and controls as the accessibility bus shows them, found by title and
accessible name, for the desktop tests that drive the real program from outside."""

import time

import pyatspi


class Failure(Exception):
    """What went wrong, to be reported with what was on screen."""


def children(accessible):
    try:
        return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
    except Exception:  # the application went away while it was read
        return []


def application(game):
    """The game's own application on the bus, if it is there."""
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.get_process_id() == game.pid:
            return app
    return None


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def window(game, title, holding=None):
    """The shown top-level window with this title (and a button of this caption), if any."""
    app = application(game)
    for top in children(app) if app else []:
        if top is not None and top.name == title and showing(top):
            if holding is None or find(top, pyatspi.ROLE_PUSH_BUTTON, holding) is not None:
                return top
    return None


def find(top, role, name):
    return pyatspi.findDescendant(top, lambda a: a.getRole() == role and a.name == name)


def button(top, caption):
    found = find(top, pyatspi.ROLE_PUSH_BUTTON, caption)
    if found is None:
        raise Failure(f'no button "{caption}" in the window "{top.name}"')
    return found


def press(top, caption):
    actions = button(top, caption).queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names:
        raise Failure(f'the button "{caption}" offers no Press action, only {names}')
    actions.doAction(names.index("Press"))


def field(top, name):
    """The text field with this accessible name."""
    found = pyatspi.findDescendant(top, lambda a: a.name == name and
                                   a.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY))
    if found is None:
        raise Failure(f'no field "{name}" in the window "{top.name}"')
    return found


def field_text(top, name):
    return field(top, name).queryText().getText(0, -1)


def describe_bus(game):
    app = application(game)
    if app is None:
        return "no application of the game"
    return "; ".join(f'"{top.name}" ({"shown" if showing(top) else "hidden"})'
                     for top in children(app) if top is not None)


def wait_for(game, what, condition, timeout, ending=False):
    """The first true value of condition(), polled for at most `timeout` seconds; unless the
    game is meant to be ending, its end is a failure."""
    until = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if not ending and game.poll() is not None:
            raise Failure(f"the game ended with status {game.returncode} while {what}")
        if time.monotonic() > until:
            raise Failure(f"{what}: nothing within {timeout:.0f} s; on the bus: "
                          f"{describe_bus(game)}")
        time.sleep(0.2)
