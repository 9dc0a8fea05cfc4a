"""Drives the real game from outside, as a player would, on a private desktop of its own.

A desktop is a display server with its window manager or compositor, a private home and a
private session bus, on which the accessibility bus starts when first asked for. The game's
windows are found on the accessibility bus by title and size, and their controls by accessible
name, all as the game's own tables give them (print_tables prints them; names.py names what
the tests use). On X11, clicks, keys and the checks of frames, activation and stacking go
through xdotool, wmctrl and xprop; on Wayland, where a headless compositor has no input
device, and on an X server without a window manager, controls are pressed through the
accessibility bus. reach_game_window is every test's way from the start window to the game
window.

The shell scripts that drive the game (xsession.sh) take their X server and window manager
from here too, without a session bus:

    harness.py <work-dir>    writes <work-dir>/session.sh, the session's environment, once
                             openbox manages windows, and keeps them until it is stopped
"""

import json
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from names import F1, F1_START, F2, FNNOME, FNOME, FNOME_NAME, FNOME_OK, WINDOWS

TWIPS_PER_PIXEL = 15
TIMEOUT = 20  # seconds for any one wait
FIRST_TIMEOUT = 90  # for a desktop to start and for a game's first window: fonts may be read
SOCKET = "wayland-zambelo"
SKIPPED = 77  # the exit status of a test on a desktop this system lacks (SKIP_RETURN_CODE)
QT6CT_SCHEMES = "/usr/share/qt6ct/colors"


class Failure(Exception):
    pass


class Skip(Exception):
    """The desktop asked for is one this system lacks."""


def pixels(twips):
    return twips // TWIPS_PER_PIXEL


class Tables:
    """The windows' stored definitions: captions, client areas, and the controls' places in
    twips and their accessible names. A name they lack is a failure."""

    def __init__(self, print_tables):
        self.windows = json.loads(subprocess.run([print_tables], check=True,
                                                 capture_output=True, text=True).stdout)

    def window(self, window):
        if window not in self.windows:
            raise Failure(f"no window {window} in the tables, only {sorted(self.windows)}")
        return self.windows[window]

    def caption(self, window):
        return self.window(window)["caption"]

    def size(self, window):
        """The client area in pixels."""
        definition = self.window(window)
        return pixels(definition["width"]), pixels(definition["height"])

    def controls(self, window, kind=None, shown=True):
        return [control for control in self.window(window)["controls"]
                if (kind is None or control["kind"] == kind)
                and (not shown or not control["hidden"])]

    def control(self, window, name, index=-1):
        for control in self.window(window)["controls"]:
            if control["name"] == name and control["index"] == index:
                return control
        raise Failure(f"no control {name}({index}) in the window {window} of the tables")

    def place(self, window, name, index=-1):
        """left, top, width, height in twips."""
        return tuple(self.control(window, name, index)["place"])

    def accessible(self, window, name):
        """The control's name and role on the accessibility bus (roles by number: their names
        change, at-spi2-core 2.56 calls a push button "button")."""
        import pyatspi
        control = self.control(window, name)
        roles = {"push button": pyatspi.ROLE_PUSH_BUTTON, "text field": pyatspi.ROLE_TEXT}
        return control["accessible"], roles[control["kind"]]


def use_qt6ct_scheme(scheme):
    """Settings for qt6ct: a colour scheme, or None for its style's own palette. Written whole
    and moved into place, as qt6ct itself saves them."""
    folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "qt6ct")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "next.conf"), "w") as settings:
        settings.write(f"[Appearance]\n"
                       f"color_scheme_path={QT6CT_SCHEMES}/{scheme or 'darker'}.conf\n"
                       f"custom_palette={'true' if scheme else 'false'}\nstyle=Fusion\n")
    os.replace(os.path.join(folder, "next.conf"), os.path.join(folder, "qt6ct.conf"))


def run(*command, check=True, **options):
    return subprocess.run(command, check=check, capture_output=True, text=True,
                          timeout=TIMEOUT, **options)


def output(*command):
    result = subprocess.run(command, capture_output=True, text=True, timeout=TIMEOUT)
    return result.stdout if result.returncode == 0 else ""


class Desktop:
    """A display server with its window manager; started by Harness."""
    # Whether the game's windows are X11 windows that a window manager manages, which the
    # tests see and work with the X tools; else they are seen and worked on the bus alone.
    x11 = True
    platform = "xcb"  # the game's Qt platform here
    current_desktop = None  # XDG_CURRENT_DESKTOP, as the desktop's own session sets it
    screenshots = True  # whether a client can take the whole screen

    def __init__(self, harness):
        self.harness = harness

    def start(self):
        raise NotImplementedError

    def screenshot(self, path):
        """Saves the whole screen."""
        run("import", "-window", "root", path)


class Xvfb(Desktop):
    """Xvfb alone on a free display, of the harness's screen depth: no window manager, so the
    game's windows are found and worked on the accessibility bus, as on Wayland."""
    x11 = False

    def start(self):
        h = self.harness
        number = h.spawn_telling("xvfb", ["Xvfb", "-displayfd", "{fd}", "-screen", "0",
                                          f"1280x1024x{h.depth}", "-dpi", "96", "-nolisten",
                                          "tcp"])
        os.environ["DISPLAY"] = f":{number}"
        h.note(f"Xvfb on {os.environ['DISPLAY']} at {h.depth} bits")


class XDesktop(Xvfb):
    """Xvfb with a window manager."""
    x11 = True
    window_manager = []
    window_manager_environment = {}

    def start(self):
        super().start()
        self.start_window_manager()

    def start_window_manager(self):
        h = self.harness
        h.spawn("wm", self.window_manager, env={**os.environ, **self.window_manager_environment})
        # A window manager may answer before it takes in windows, and a window mapped while
        # it is still starting may stay unmapped for good: probe windows are mapped, one
        # after another, until one is managed. From then on every new window is.
        until = time.monotonic() + FIRST_TIMEOUT
        probes = 1
        while not self.probe(f"zambelo-wm-probe-{probes}"):
            h.check_alive("wm", "the window manager")
            if time.monotonic() > until:
                h.fail(f"the window manager managed none of {probes} probe windows within "
                       f"{FIRST_TIMEOUT} s: {h.log('wm')}")
            probes += 1
        h.note(f"{self.window_manager[0]} manages windows (probe windows mapped: {probes})")

    def probe(self, title):
        probe = subprocess.Popen(["xmessage", "-title", title, "-geometry", "+0+0", "probe"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            until = time.monotonic() + 3
            while time.monotonic() < until:
                # Its class too: mutter's frames client gives a frame the title of the
                # window it frames.
                ids = [xid for xid in output("xdotool", "search", "--name", f"^{title}$").split()
                       if '"xmessage"' in output("xprop", "-id", xid, "WM_CLASS")]
                if ids and "window state: Normal" in output("xprop", "-id", ids[0], "WM_STATE"):
                    return True
                time.sleep(0.1)
            return False
        finally:
            probe.kill()
            probe.wait()


class Openbox(XDesktop):
    window_manager = ["openbox", "--sm-disable"]


def mutter_options():
    """The options this mutter takes, from its --help: mutter 50 dropped its X11 mode and
    with it --x11, --replace and --sm-disable."""
    shown = run("mutter", "--help").stdout
    return set(re.findall(r"^\s+(?:-\w, )?(--[\w-]+)", shown, re.MULTILINE))


class MutterX11(XDesktop):
    current_desktop = "GNOME"
    # mutter 48 draws its frames in a GTK 4 client of its own, which joins the accessibility
    # bus and tells Orca of each frame's activation beside the game's own window: Orca may then
    # speak that frame's title and drop the game's focus, now and then, by the order the two
    # arrive in. The client stays off the bus, so that what Orca says is the game's.
    window_manager_environment = {"GTK_A11Y": "none"}

    def start(self):
        options = mutter_options()
        if "--x11" not in options:
            version = run("mutter", "--version", check=False).stdout.strip() or "this mutter"
            raise Skip(f"{version} has no X11 mode (no --x11 in mutter --help)")
        self.window_manager = ["mutter", "--x11"] + [
            option for option in ("--replace", "--sm-disable") if option in options]
        super().start()


class KWinX11(XDesktop):
    current_desktop = "KDE"
    window_manager = ["kwin_x11", "--replace"]


class WaylandDesktop(Desktop):
    """A headless Wayland compositor on a socket of its own."""
    x11 = False
    platform = "wayland"
    screenshots = False

    def start(self):
        h = self.harness
        h.spawn("compositor", self.compositor())
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], SOCKET)
        h.wait("the compositor's socket", lambda: os.path.exists(socket), FIRST_TIMEOUT,
               alive="compositor")
        os.environ["WAYLAND_DISPLAY"] = SOCKET
        h.note(f"{os.path.basename(self.compositor()[0])} on {socket}")

    def compositor(self):
        raise NotImplementedError


class Weston(WaylandDesktop):
    screenshots = True

    def compositor(self):
        # --debug lets weston-screenshooter take pictures of the headless output.
        return ["weston", "--backend=headless-backend.so", "--use-pixman", "--width=1280",
                "--height=1024", "--idle-time=0", "--debug", f"--socket={SOCKET}"]

    def screenshot(self, path):
        folder = os.path.dirname(path)
        before = set(os.listdir(folder))
        run("weston-screenshooter", cwd=folder)
        made = [f for f in set(os.listdir(folder)) - before if f.startswith("wayland-screenshot")]
        if not made:
            raise Failure(f"weston-screenshooter saved no screenshot in {folder}")
        os.replace(os.path.join(folder, made[0]), path)


class MutterWayland(WaylandDesktop):
    current_desktop = "GNOME"

    def compositor(self):
        return ["mutter", "--wayland", "--headless", "--virtual-monitor", "1600x1200",
                "--wayland-display", SOCKET] + (
                    ["--sm-disable"] if "--sm-disable" in mutter_options() else [])

    def start(self):
        super().start()
        # Its Xwayland, for X11 clients, on the display it names, with the authority file
        # that it would hand to the session.
        found = self.harness.wait("mutter's X11 display", lambda: re.search(
            r"Using public X11 display (:\d+)", self.harness.log("compositor")))
        self.x11_display = found.group(1)
        runtime = os.environ["XDG_RUNTIME_DIR"]
        authority = self.harness.wait("mutter's Xwayland authority file", lambda: [
            name for name in os.listdir(runtime) if name.startswith(".mutter-Xwaylandauth")])
        os.environ["XAUTHORITY"] = os.path.join(runtime, authority[0])


class KWinWayland(WaylandDesktop):
    current_desktop = "KDE"

    def start(self):
        # The installed binary carries a file capability that a sandbox may refuse to
        # execute ("Operation not permitted"); a plain copy runs. Its Qt platform plug-in
        # loads only into a program of that name.
        folder = os.path.join(self.harness.work, "kwin")
        os.makedirs(folder, exist_ok=True)
        self.copy = os.path.join(folder, "kwin_wayland")
        if os.path.exists(self.copy):
            os.remove(self.copy)
        shutil.copyfile(shutil.which("kwin_wayland"), self.copy)
        os.chmod(self.copy, 0o755)
        super().start()

    def compositor(self):
        return [self.copy, "--virtual", "--socket", SOCKET, "--width", "1280", "--height", "1024"]


DESKTOPS = {
    "xvfb": Xvfb,
    "openbox": Openbox,
    "mutter-x11": MutterX11,
    "kwin-x11": KWinX11,
    "weston": Weston,
    "mutter-wayland": MutterWayland,
    "kwin-wayland": KWinWayland,
}


def platform_themes():
    """XDG_CURRENT_DESKTOP of each X11 desktop (None where it sets none), by which Qt picks
    the game's platform theme: what the game draws in its windows differs by that, not by
    window manager."""
    return [desktop.current_desktop for desktop in DESKTOPS.values() if desktop.x11]


class Shown:
    """A window of the game on screen: its name in the tables, its accessible object and,
    on X11, its window id."""

    def __init__(self, name, accessible, xid):
        self.name, self.accessible, self.xid = name, accessible, xid

    def __repr__(self):
        return self.name


class Harness:
    def __init__(self, desktop, program, print_tables, work, depth=24, bus=True):
        """The desktop named, the game's program and the program printing its tables (None
        where no game is driven), the work folder for logs and screenshots, the screen depth
        of an X server, and whether the desktop has a session bus."""
        self.program = program and os.path.realpath(program)
        self.tables = print_tables and Tables(print_tables)
        self.print_palette = print_tables and os.path.join(
            os.path.dirname(os.path.realpath(print_tables)), "print_palette")
        self.work = os.path.realpath(work)
        self.depth = depth
        self.bus = bus
        self.started = time.monotonic()
        self.processes = {}  # name -> (Popen, log path), in the order started
        self.game = None
        self.launches = 0
        self.first_window = False
        os.makedirs(self.work, exist_ok=True)
        for old in os.listdir(self.work):
            if old.endswith(".log") or (old.endswith(".png") and not old.startswith("failure")):
                os.remove(os.path.join(self.work, old))
        self.private_environment()
        self.desktop = DESKTOPS[desktop](self)

    # -- the session ------------------------------------------------------------------------

    # What the user's desktop may have set that a private one must not inherit.
    INHERITED = ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER",
                 "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP",
                 "XDG_SESSION_TYPE", "QT_STYLE_OVERRIDE", "GTK_MODULES", "NO_AT_BRIDGE",
                 "XAUTHORITY")

    def private_environment(self):
        """A private home and runtime folder, so nothing of the user's desktop leaks in. The
        runtime folder, where the sockets are, is a short one of its own in the system's
        temporary folder: a socket's path holds at most 107 bytes, and the work folder's may
        be too long for the sockets in it (speech-dispatcher's, deep in a build folder)."""
        home = os.path.join(self.work, "home")
        for name in self.INHERITED:
            os.environ.pop(name, None)
        self.private = dict(HOME=home, XDG_CONFIG_HOME=f"{home}/.config",
                            XDG_CACHE_HOME=f"{home}/.cache",
                            XDG_DATA_HOME=f"{home}/.local/share",
                            XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="zambelo-"),
                            LANG="C.UTF-8", LC_ALL="C.UTF-8")
        os.environ.update(self.private)
        for folder in (home, os.environ["XDG_CONFIG_HOME"], os.environ["XDG_CACHE_HOME"],
                       os.environ["XDG_DATA_HOME"]):
            os.makedirs(folder, exist_ok=True)

    def shell_environment(self):
        """The session's environment as shell commands, for a shell script to take on."""
        lines = []
        for name in (*self.INHERITED, *self.private):
            value = os.environ.get(name)
            lines.append(f"unset {name}" if value is None else
                         f"export {name}={shlex.quote(value)}")
        return "\n".join(lines) + "\n"

    def __enter__(self):
        try:
            if self.bus:
                self.start_bus()
            if self.desktop.current_desktop:
                os.environ["XDG_CURRENT_DESKTOP"] = self.desktop.current_desktop
            self.desktop.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, kind, value, trace):
        self.stop()
        return False

    def spawn(self, name, command, pass_fds=(), env=None):
        """Starts a process with its output in <work>/<name>.log."""
        path = os.path.join(self.work, f"{name}.log")
        with open(path, "w") as log:
            process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                                       stdin=subprocess.DEVNULL, pass_fds=pass_fds, env=env)
        self.processes[name] = (process, path)
        return process

    def spawn_telling(self, name, command):
        """Starts a process that tells, in a line on a pipe whose descriptor stands for {fd}
        in its command, where it serves once it does (a display, a bus): returns the line."""
        reader, writer = os.pipe()
        self.spawn(name, [part.format(fd=writer) for part in command], pass_fds=(writer,))
        os.close(writer)
        with os.fdopen(reader) as told:
            line = told.readline().strip()
        if not line:
            self.fail(f"{command[0]} did not start: {self.log(name)}")
        return line

    def start_bus(self):
        """A private session bus; its address is exported."""
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.spawn_telling(
            "bus", ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"])

    def log(self, name):
        try:
            with open(self.processes[name][1], encoding="utf-8", errors="replace") as text:
                return text.read()
        except (KeyError, OSError):
            return ""

    def check_alive(self, name, what):
        process = self.processes[name][0]
        if process.poll() is not None:
            self.fail(f"{what} ended with status {process.returncode}: {self.log(name)[-2000:]}")

    def stop(self):
        """Stops what the harness started, newest first."""
        for process, _ in reversed(list(self.processes.values())):
            if process.poll() is None:
                process.terminate()
        for process, _ in reversed(list(self.processes.values())):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes.clear()
        shutil.rmtree(os.environ["XDG_RUNTIME_DIR"], ignore_errors=True)

    def note(self, text):
        print(f"-- [{time.monotonic() - self.started:.0f}s] {text}", flush=True)

    # -- failing ----------------------------------------------------------------------------

    def fail(self, message):
        """Says what failed and what the screen held, keeps a screenshot, and stops the test."""
        lines = [f"FAIL: {message}"]
        try:
            lines.append("the game's windows on the accessibility bus:")
            lines += [f"    {line}" for line in self.describe_windows()]
            if os.environ.get("DISPLAY"):
                lines.append("windows managed by the window manager:")
                lines += [f"    {line}" for line in output("wmctrl", "-l").splitlines()]
            if self.desktop.screenshots:
                shot = os.path.join(self.work,
                                    time.strftime(f"failure-%Y%m%d-%H%M%S-{os.getpid()}.png"))
                self.desktop.screenshot(shot)
                lines.append(f"screen at the failure: {shot}")
            else:
                lines.append("no screenshot: this desktop offers none to a client")
        except Exception as error:  # the report itself must not hide the failure
            lines.append(f"(describing the screen failed: {error})")
        if self.game is not None:
            lines.append(f"the game's output: {self.processes[self.game_name][1]}")
        raise Failure("\n".join(lines))

    def describe_windows(self):
        return window_lines(self.game.pid) if self.game is not None else ["no game started"]

    # -- waiting ----------------------------------------------------------------------------

    def wait(self, what, condition, timeout=TIMEOUT, alive=None):
        """The first true value of condition(), polled for at most timeout seconds; the
        process named alive, if given, must not end meanwhile."""
        check = (lambda: self.check_alive(alive, what)) if alive is not None else None
        return poll(what, condition, timeout, self.fail, check)

    # -- the game ---------------------------------------------------------------------------

    def launch(self, platform=None, under=(), **environment):
        """Starts the game, under the command given if any (which runs it in its place): on
        the desktop's platform unless another is given ("" leaves the choice to the game)."""
        if platform is None:
            platform = self.desktop.platform
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **environment)
        if platform:
            env["QT_QPA_PLATFORM"] = platform
        self.launches += 1
        self.game_name = f"zambelo-{self.launches}"
        self.game = self.spawn(self.game_name, [*under, self.program], env=env)
        self.first_window = True
        return self.game

    def palette(self, **environment):
        """The colours, by role, of the palette that the desktop's platform theme would give
        the game launched with this environment (print_palette, built beside print_tables)."""
        env = dict(os.environ, QT_QPA_PLATFORM=self.desktop.platform, NO_AT_BRIDGE="1",
                   **environment)
        return json.loads(run(self.print_palette, env=env).stdout)

    def game_log(self):
        return self.log(self.game_name)

    def check_game(self, what):
        if self.game.poll() is not None:
            self.fail(f"the game ended with status {self.game.returncode} while {what}")

    def applications(self):
        return bus_applications(self.game.pid)

    def find(self, window):
        """The window of that name in the tables, if on screen, matched by title and size."""
        size = self.tables.size(window)
        for top in shown_windows(self.game.pid, self.tables.caption(window)):
            if self.client_size(top) == size:
                return top
        return None

    def client_size(self, top):
        extents = top.queryComponent().getExtents(0)
        return extents.width, extents.height

    def wait_window(self, window, what=None, active=False):
        """Waits until the window is on screen, and if asked the active window; a game's first
        window waits longer."""
        what = what or f"{WINDOWS[window]} {window}"
        timeout = FIRST_TIMEOUT if self.first_window else TIMEOUT
        caption, size = self.tables.caption(window), self.tables.size(window)
        description = f'{what} (a shown window titled "{caption}" of {size[0]}x{size[1]} pixels)'

        def found():
            self.check_game(f"waiting for {what}")
            return self.find(window)
        accessible = self.wait(description, found, timeout)
        xid = None
        if self.desktop.x11:
            xid = self.wait(f"{description} on the X server",
                            lambda: self.x_window(caption, size), timeout)
            # A compositing window manager shows a new window some time after it is mapped:
            # mutter grows it into view, and until it stands whole on the screen mutter
            # takes a click on it for one on the desktop and drops it.
            self.wait(f"{description} on the screen as the game drew it",
                      lambda: x_on_screen(xid), timeout)
        self.first_window = False
        shown = Shown(window, accessible, xid)
        if active:
            self.wait_active(shown, what)
        return shown

    def x_window(self, caption, size):
        for xid in output("xdotool", "search", "--onlyvisible", "--pid", str(self.game.pid),
                          "--name", f"^{re.escape(caption)}$").split():
            if x_size(xid) == size:
                return xid
        return None

    def wait_gone(self, shown, what):
        self.wait(f"{what} leaving the screen", lambda: not self.is_shown(shown))

    def is_shown(self, shown):
        """On X11 viewable and not minimised (mutter keeps minimised windows mapped); shown
        on the bus elsewhere."""
        if shown.xid is not None:
            return x_viewable(shown.xid) and "_NET_WM_STATE_HIDDEN" not in output(
                "xprop", "-id", shown.xid, "_NET_WM_STATE")
        return showing(shown.accessible)

    def give_way(self, shown, control, window, hand=None):
        """Presses the control of the shown window, which hides for the window named: returns
        that one, once it is shown and active."""
        (hand or Hand(self)).press(shown, control)
        next_window = self.wait_window(window)
        self.wait_gone(shown, f"{shown} after {control}")
        self.wait_active(next_window, next_window)
        return next_window

    def control(self, shown, name):
        """The control of that name in the tables, in the shown window, on the bus."""
        accessible, role = self.tables.accessible(shown.name, name)
        found = find_control(shown.accessible, accessible, role)
        if found is None:
            self.fail(f'no control "{accessible}" ({name}) in the window {shown}')
        return found

    def text(self, shown, field):
        return text(self.control(shown, field))

    def press(self, shown, name):
        """Presses a button: a click at its middle on X11, its Press action elsewhere."""
        button = self.control(shown, name)
        if self.desktop.x11:
            self.click(button)
        else:
            press_action(button, self.fail)

    def click(self, accessible):
        extents = accessible.queryComponent().getExtents(0)  # screen coordinates
        run("xdotool", "mousemove", str(extents.x + extents.width // 2),
            str(extents.y + extents.height // 2), "click", "1")

    def type_into(self, shown, field_name, text):
        """Writes into a text field: clicked and typed on X11, through the bus elsewhere."""
        field = self.control(shown, field_name)
        if self.desktop.x11:
            self.click(field)
            self.wait_active(shown, f"{shown} after a click in its field")
            run("xdotool", "type", "--delay", "30", text)
        else:
            set_text(field, text)

    def keys(self, *keys, delay=30):
        run("xdotool", "key", "--delay", str(delay), *keys)

    def wait_focus(self, shown, name):
        """Waits until the control of that name in the tables has the keyboard focus."""
        accessible, role = self.tables.accessible(shown.name, name)

        def there():
            now = focused(shown.accessible)
            return now is not None and (now.getRole(), now.name) == (role, accessible)
        poll(f'the focus on "{accessible}" ({name}) in {shown}', there, TIMEOUT,
             lambda why: self.fail(f"{why}: it is on {describe(focused(shown.accessible))}"))

    # -- X11 only ---------------------------------------------------------------------------

    def wait_active(self, shown, what):
        if shown.xid is None:
            return
        self.wait(f"{what} being the active window",
                  lambda: output("xdotool", "getactivewindow").strip() == shown.xid)

    def close(self, shown):
        """Closes a window through the window manager, like the close button of its frame."""
        run("wmctrl", "-i", "-c", shown.xid)

    def close_beside_game(self, shown):
        """Closes a window through its frame, where it has one: the game goes on."""
        if shown.xid is not None:
            self.close(shown)
            self.wait_gone(shown, f"{shown} after closing it through its frame")
            self.check_game(f"closing {shown}")

    def capture(self, shown, name, frame=False):
        """The window's client area (or whole frame) as <work>/<name>.png."""
        path = os.path.join(self.work, f"{name}.png")
        run("import", *(["-frame"] if frame else []), "-window", shown.xid, path)
        return path

    def colours(self, shown, place, margin):
        """Distinct colours inside a rectangle of the client area (twips), less a margin of
        pixels on each side: 1 or 2 for a blank area, many where something is drawn."""
        left, top, width, height = place
        x, y = pixels(left) + margin, pixels(top) + margin
        w, h = pixels(width) - 2 * margin, pixels(height) - 2 * margin
        path = self.capture(shown, "region")
        return int(run("identify", "-format", "%k", f"{path}[{w}x{h}+{x}+{y}]").stdout)

    def screenshot(self, name):
        """The whole screen as <work>/<name>.png, where the desktop lets a client take it."""
        path = os.path.join(self.work, f"{name}.png")
        if self.desktop.screenshots:
            self.desktop.screenshot(path)
            self.note(f"screenshot {path}")
        return path

    # -- the end ----------------------------------------------------------------------------

    def wait_exit(self, what, status=0):
        """Waits for the game to end by itself, with this status and no window left."""
        self.wait(f"the game ending {what}", lambda: self.game.poll() is not None)
        if self.game.returncode != status:
            self.fail(f"the game ended with status {self.game.returncode} {what}: "
                      f"{self.game_log()[-2000:]}")
        if os.environ.get("DISPLAY"):
            left = output("xdotool", "search", "--onlyvisible", "--classname", "^zambelo$").split()
            if left:
                self.fail(f"windows left on screen after the game ended: {left}")

    def end_game(self):
        if self.game is not None and self.game.poll() is None:
            self.game.terminate()
            self.game.wait(timeout=TIMEOUT)


# -- the way to the game window ---------------------------------------------------------------

class Hand:
    """How a test works the game's controls on its way to the game window, and what it looks
    at there: a click on X11, the accessibility bus elsewhere. A test that goes another way
    (by keyboard, with a screen reader listening) gives a hand of its own."""

    def __init__(self, h):
        self.h = h

    def arrived(self, shown):
        """Each window on the way, once it is shown and active."""

    def press(self, shown, button):
        self.h.press(shown, button)

    def write(self, shown, field, text):
        self.h.type_into(shown, field, text)

    def close(self, warning):
        """Closes a warning through its frame, where it has one."""
        self.h.close_beside_game(warning)


def reach_game_window(h, hand=None, name="Joana", refuse_empty=False):
    """From the start window of the game just launched to the game window: "Começar Jogo",
    then in the name window, with refuse_empty first "OK!" without a name, whose warning is
    closed, the name and "OK!". Returns the game window once it is shown and active."""
    hand = hand or Hand(h)
    f1 = h.wait_window(F1, active=True)
    hand.arrived(f1)
    fnome = h.give_way(f1, F1_START, FNOME, hand)
    hand.arrived(fnome)
    if refuse_empty:
        hand.press(fnome, FNOME_OK)
        warning = h.wait_window(FNNOME, active=True)
        hand.arrived(warning)
        hand.close(warning)
    hand.write(fnome, FNOME_NAME, name)
    f2 = h.give_way(fnome, FNOME_OK, F2, hand)
    hand.arrived(f2)
    return f2


# -- the accessibility bus --------------------------------------------------------------------
# pyatspi is imported only where it is used: a test imports this module before the harness
# has made its private session bus and display, and nothing of the accessibility library may
# start before they exist, for it takes its bus from them when first used, once and for good.

def poll(what, condition, timeout, fail, check=None):
    """The first true value of condition(), polled for at most timeout seconds, else
    fail(why); check(), if given, is called between polls to fail once something ended."""
    until = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if check is not None:
            check()
        if time.monotonic() > until:
            fail(f"{what}: not within {timeout:.0f} s")
        time.sleep(0.1)


def bus_applications(pid):
    """The applications on the accessibility bus with this process id. Under GNOME and XFCE,
    Qt's GTK platform theme may have put an empty one there beside the game's own."""
    import pyatspi
    return [app for app in children(pyatspi.Registry.getDesktop(0))
            if app is not None and safe(app.get_process_id) == pid]


def bus_application(pid):
    """The one of them whose windows the game shows."""
    with_windows = [app for app in bus_applications(pid) if safe(lambda: app.childCount)]
    return with_windows[0] if with_windows else None


def shown_windows(pid, title):
    """The game's top-level windows on screen with this title."""
    app = bus_application(pid)
    return [top for top in (children(app) if app else [])
            if top is not None and safe(lambda: top.name) == title and showing(top)]


def window_lines(pid):
    """A line for every top-level window of the game: title, size, place and whether shown."""
    apps = bus_applications(pid)
    if not apps:
        return ["no application of the game"]
    lines = []
    for app in apps:
        for top in children(app):
            extents = safe(lambda: top.queryComponent().getExtents(0))
            if extents is None:
                lines.append("a window that left the bus as it was read")
                continue
            lines.append(f'"{top.name}" {extents.width}x{extents.height} at '
                         f'{extents.x},{extents.y} ({"shown" if showing(top) else "hidden"})')
    return lines or ["an application of the game without windows"]


def find_control(top, name, role=None):
    """The control of this accessible name in the window, of this role if given, or None."""
    import pyatspi
    return pyatspi.findDescendant(
        top, lambda a: a.name == name and (role is None or a.getRole() == role))


def press_action(button, fail):
    """Presses a button through its Press action."""
    actions = button.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names:
        fail(f'the button "{button.name}" offers no Press action, only {names}')
    actions.doAction(names.index("Press"))


def focused(top):
    """The control of the window that has the keyboard focus, or None."""
    import pyatspi
    for control in children(top):
        if control is not None and has(control, pyatspi.STATE_FOCUSED):
            return control
    return None


def describe(accessible):
    if accessible is None:
        return "nothing"
    return f'{accessible.getRoleName()} "{accessible.name}"'


def text(field):
    return field.queryText().getText(0, -1)


def set_text(field, contents):
    field.queryEditableText().setTextContents(contents)


def children(accessible):
    try:
        return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
    except Exception:  # the application went away while it was read
        return []


def has(accessible, state):
    """Whether the object is in that state; False once it has gone from the bus."""
    try:
        return accessible.getState().contains(state)
    except Exception:
        return False


def showing(accessible):
    import pyatspi
    return has(accessible, pyatspi.STATE_SHOWING)


def safe(call):
    try:
        return call()
    except Exception:  # an object gone from the bus
        return None


def x_size(xid):
    geometry = output("xdotool", "getwindowgeometry", "--shell", xid)
    values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
    return int(values.get("WIDTH", -1)), int(values.get("HEIGHT", -1))


def x_geometry(xid):
    """The window's place on the screen and its size, as the X server has them."""
    values = {}
    for line in output("xwininfo", "-id", xid).splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return tuple(int(values.get(key, -1)) for key in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def x_pixels(*source):
    """The pixels of an X window or of part of the screen, as ImageMagick's import takes them."""
    return subprocess.run(["import", *source, "-depth", "8", "rgb:-"], capture_output=True,
                          timeout=TIMEOUT).stdout


def x_on_screen(xid):
    """Whether the screen shows the window's client area as the window holds it, less a
    margin where the window manager may draw over it (KWin 6.7 rounds its lower corners)."""
    margin = 8
    x, y, width, height = x_geometry(xid)
    inside = f"{width - 2 * margin}x{height - 2 * margin}"
    drawn = x_pixels("-window", xid, "-crop", f"{inside}+{margin}+{margin}")
    return len(drawn) > 0 and drawn == x_pixels(
        "-window", "root", "-crop", f"{inside}+{x + margin}+{y + margin}")


def x_viewable(xid):
    return "Map State: IsViewable" in output("xwininfo", "-id", xid)


def main(test):
    """Runs test(harness): <desktop> <zambelo> <print_tables> <work-dir>."""
    if len(sys.argv) != 5:
        sys.exit(f"usage: {sys.argv[0]} <desktop> <zambelo> <print_tables> <work-dir>")
    run_test(test, *sys.argv[1:])


def run_test(test, desktop, program, print_tables, work, **options):
    """Runs test(harness) on the desktop, and exits as ctest expects: 0 if it passed, 1 if it
    failed, SKIPPED on a desktop this system lacks."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: stopped from outside"))
    try:
        with Harness(desktop, program, print_tables, work, **options) as harness:
            try:
                test(harness)
            except subprocess.SubprocessError as error:  # a tool that failed or hung
                harness.fail(f"{error} {getattr(error, 'stderr', None) or ''}".strip())
            finally:
                harness.end_game()
            harness.note("passed")
    except Skip as skip:
        print(f"SKIP: {desktop}: {skip}", flush=True)
        sys.exit(SKIPPED)
    except Failure as failure:
        print(failure, file=sys.stderr)
        sys.exit(1)


def session(work):
    """openbox on Xvfb in a private home, without a session bus, for xsession.sh: writes
    <work>/session.sh once openbox manages windows, and runs until it is stopped or the
    script that started it ends."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    parent = os.getppid()
    try:
        with Harness("openbox", None, None, work, bus=False) as harness:
            ready = os.path.join(harness.work, "session.sh")
            with open(f"{ready}.part", "w") as environment:
                environment.write(harness.shell_environment())
            os.replace(f"{ready}.part", ready)
            while os.getppid() == parent:
                time.sleep(1)
    except Failure as failure:
        sys.exit(str(failure))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} <work-dir>")
    session(sys.argv[1])
