"""Whether the game's pictures stay crisp on a GNOME screen of twice the density, on the
platform the game takes there by itself (X11 through Xwayland) and on native Wayland.

Headless mutter with a 3200x2400 virtual monitor set to scale 2 over its DisplayConfig bus
interface, in both of mutter's layouts: "physical", GNOME's own (X11 windows are not scaled by
mutter; gsd-xsettings tells X11 programs the scale through Xft.dpi), and "logical", which the
experimental feature scale-monitor-framebuffer (GNOME's fractional scaling) turns on (mutter
scales X11 windows up itself). The start window is taken from mutter's own output through its
ScreenCast interface and a PipeWire stream, and compared with the program's own drawing of it,
by render_windows, at 2x and at 1x scaled up 2x: a crisp window matches the first, a window
that mutter scaled up matches the second.

    /usr/bin/python3 bench/gnome_2x.py [build-dir]     (after tools/setup test gnome-2x)

Prints one line for each layout and platform; the screenshots stay in <build>/gnome-2x/.
A figure, not a test: it fails nothing.
"""

import json
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(ROOT, "tests", "desktop"))

import gi  # noqa: E402

gi.require_version("Gio", "2.0")
gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402

import harness  # noqa: E402
from names import F1  # noqa: E402

# Whole logical sizes at 1.25, 1.5 and 2 (1920x1440, 1600x1200, 1200x900).
MONITOR = (2400, 1800)
GSD_XSETTINGS = "/usr/libexec/gsd-xsettings"
DISPLAY_CONFIG = ("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                  "org.gnome.Mutter.DisplayConfig")
SCREEN_CAST = "org.gnome.Mutter.ScreenCast"
REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
LAYOUTS = {1: "logical", 2: "physical"}  # DisplayConfig's layout-mode
MUTTER_SCHEMA = "/usr/share/glib-2.0/schemas/org.gnome.mutter.gschema.xml"

# mutter's experimental features in each session measured, and the scales set there.
# "physical": GNOME's own default, whole scales only, X11 windows left unscaled. "framebuffer":
# fractional scaling, X11 windows scaled up by mutter. "native": fractional scaling with X11
# clients told the scale, as Debian 13 sets it for GNOME (10_mutter-common.gschema.override).
SESSIONS = {
    "physical": ([], (2,)),
    "framebuffer": (["scale-monitor-framebuffer"], (1.25, 1.5, 2)),
    "native": (["scale-monitor-framebuffer", "xwayland-native-scaling"], (1.25, 1.5, 2)),
}
PLATFORMS = ("xcb", "wayland")


def mutter_knows(features):
    """Whether this mutter has all these experimental features (mutter 43 lacks
    xwayland-native-scaling)."""
    with open(MUTTER_SCHEMA) as schema:
        text = schema.read()
    return all(feature in text for feature in features)


class ScaledMutter(harness.MutterWayland):
    """Headless mutter on one monitor, with the experimental features given."""
    features = []
    monitor = MONITOR

    def compositor(self):
        command = super().compositor()
        command[command.index("--virtual-monitor") + 1] = "{}x{}".format(*self.monitor)
        return command

    def start(self):
        # mutter and gsd-xsettings read their settings from a key file in the private home.
        folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "glib-2.0", "settings")
        os.makedirs(folder, exist_ok=True)
        features = str(self.features) if self.features else "@as []"
        with open(os.path.join(folder, "keyfile"), "w") as keyfile:
            keyfile.write(f"[org/gnome/mutter]\nexperimental-features={features}\n")
        os.environ["GSETTINGS_BACKEND"] = "keyfile"
        super().start()


harness.DESKTOPS["mutter-scaled"] = ScaledMutter


def call(bus, name, path, interface, method, arguments=None):
    return bus.call_sync(name, path, interface, method, arguments, None,
                         Gio.DBusCallFlags.NONE, -1, None).unpack()


def scale_monitor(h, bus, scale):
    """Sets the only monitor to the supported scale nearest to the one asked for; returns its
    connector, the layout's name and the scale set."""
    serial, monitors, _, _ = call(bus, *DISPLAY_CONFIG, "GetCurrentState")
    connector, mode = monitors[0][0][0], monitors[0][1][0]
    nearest = min(mode[5], key=lambda supported: abs(supported - scale))
    logical_monitor = (0, 0, nearest, 0, True, [(connector, mode[0], {})])
    call(bus, *DISPLAY_CONFIG, "ApplyMonitorsConfig",
         GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (serial, 1, [logical_monitor], {})))
    _, _, logical_monitors, properties = call(bus, *DISPLAY_CONFIG, "GetCurrentState")
    if abs(logical_monitors[0][2] - scale) > 0.01:
        h.fail(f"mutter set the scale {logical_monitors[0][2]}, not {scale} "
               f"(supported: {mode[5]})")
    return connector, LAYOUTS[properties["layout-mode"]], logical_monitors[0][2]


def session_bus():
    """A connection of its own: each session has a bus of its own."""
    return Gio.DBusConnection.new_for_address_sync(
        os.environ["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def start_session(h, scale):
    """PipeWire for the screen cast, and gsd-xsettings, which tells X11 programs the scale as
    a GNOME session does. Returns the bus, the monitor's connector, its layout and the Xft.dpi
    published."""
    h.spawn("pipewire", ["pipewire"])
    h.wait("PipeWire's socket",
           lambda: os.path.exists(os.path.join(os.environ["XDG_RUNTIME_DIR"], "pipewire-0")))
    h.spawn("wireplumber", ["wireplumber"])
    bus = session_bus()
    connector, layout, scale = scale_monitor(h, bus, scale)
    x11 = dict(os.environ, DISPLAY=h.desktop.x11_display, XDG_SESSION_TYPE="wayland")
    # What the bus starts on demand (the desktop portal, which tells Qt's GNOME title bar its
    # buttons) sees the session's displays and settings, as GNOME's session tells the bus.
    shared = ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_CURRENT_DESKTOP",
              "XDG_SESSION_TYPE", "GSETTINGS_BACKEND", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR")
    call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
         "UpdateActivationEnvironment",
         GLib.Variant("(a{ss})", ({name: x11[name] for name in shared if name in x11},)))
    h.spawn("xsettings", [GSD_XSETTINGS], env=x11)

    def dpi():
        result = subprocess.run(["xrdb", "-query"], env=x11, capture_output=True, text=True)
        return [line.split()[1] for line in result.stdout.splitlines()
                if line.startswith("Xft.dpi:")]
    published = h.wait("Xft.dpi from gsd-xsettings", dpi)[0]
    h.note(f"{layout} layout at scale {scale}; gsd-xsettings publishes Xft.dpi {published}")
    return bus, connector, layout, published


class ScreenCast:
    """mutter's output of one monitor, frame by frame, through PipeWire; with remote set, also
    a pointer and a keyboard on that monitor, through mutter's remote desktop."""

    def __init__(self, h, bus, connector, remote=False):
        self.h, self.bus = h, bus
        options = {}
        if remote:
            self.remote = call(bus, REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop",
                               REMOTE_DESKTOP, "CreateSession")[0]
            session_id = call(bus, REMOTE_DESKTOP, self.remote, "org.freedesktop.DBus.Properties",
                              "Get", GLib.Variant("(ss)", (REMOTE_DESKTOP + ".Session",
                                                           "SessionId")))[0]
            options["remote-desktop-session-id"] = GLib.Variant("s", session_id)
        main = "/org/gnome/Mutter/ScreenCast"
        session = call(bus, SCREEN_CAST, main, SCREEN_CAST, "CreateSession",
                       GLib.Variant("(a{sv})", (options,)))[0]
        hidden_cursor = {"cursor-mode": GLib.Variant("u", 0)}
        self.stream = call(bus, SCREEN_CAST, session, SCREEN_CAST + ".Session", "RecordMonitor",
                           GLib.Variant("(sa{sv})", (connector, hidden_cursor)))[0]
        nodes = []
        bus.signal_subscribe(SCREEN_CAST, SCREEN_CAST + ".Stream", "PipeWireStreamAdded",
                             self.stream, None, Gio.DBusSignalFlags.NONE,
                             lambda *signal: nodes.append(signal[5].unpack()[0]))
        if remote:
            call(bus, REMOTE_DESKTOP, self.remote, REMOTE_DESKTOP + ".Session", "Start")
        else:
            call(bus, SCREEN_CAST, session, SCREEN_CAST + ".Session", "Start")
        context = GLib.MainContext.default()

        def added():
            context.iteration(False)
            return nodes
        self.node = h.wait("mutter's screen-cast stream", added)[0]
        Gst.init(None)

    def grab(self, path):
        pipeline = Gst.parse_launch(f"pipewiresrc path={self.node} num-buffers=1 ! videoconvert "
                                    f"! video/x-raw,format=RGB ! pngenc ! filesink location={path}")
        pipeline.set_state(Gst.State.PLAYING)
        message = pipeline.get_bus().timed_pop_filtered(
            harness.TIMEOUT * Gst.SECOND, Gst.MessageType.EOS | Gst.MessageType.ERROR)
        pipeline.set_state(Gst.State.NULL)
        if message is None or message.type != Gst.MessageType.EOS:
            self.h.fail(f"no frame from the screen cast: "
                        f"{message.parse_error() if message else 'none within the timeout'}")

    def settled(self, path, box=lambda shot: True):
        """A frame of the screen into path once two frames in a row are alike and box(frame)
        holds."""
        latest = path + ".latest.png"
        if os.path.exists(path):
            os.remove(path)

        def same():
            self.grab(latest)
            alike = os.path.exists(path) and identical(latest, path) and box(path)
            os.replace(latest, path)
            return alike
        self.h.wait("the screen settled", same)

    def _notify(self, method, signature, *arguments):
        call(self.bus, REMOTE_DESKTOP, self.remote, REMOTE_DESKTOP + ".Session", method,
             GLib.Variant(signature, arguments))

    def point(self, x, y):
        """The pointer to these pixels of the monitor's stream."""
        self._notify("NotifyPointerMotionAbsolute", "(sdd)", self.stream, float(x), float(y))

    def button(self, pressed):
        self._notify("NotifyPointerButton", "(ib)", BUTTON_LEFT, pressed)

    def click(self, x, y):
        # The pointer first rests where it clicks: a press sent with the move may reach the
        # window it came from.
        self.point(x, y)
        time.sleep(0.2)
        self.button(True)
        time.sleep(0.05)
        self.button(False)

    def drag(self, start, end, steps=20):
        """A press, a move and a release at a hand's pace: a window moved by its title bar
        drawn by the program itself asks the compositor to move it only once the move has
        begun, and is refused once the button is up."""
        self.point(*start)
        time.sleep(0.2)
        self.button(True)
        time.sleep(0.2)
        for step in range(1, steps + 1):
            self.point(start[0] + (end[0] - start[0]) * step / steps,
                       start[1] + (end[1] - start[1]) * step / steps)
            time.sleep(0.02)
        time.sleep(0.3)
        self.button(False)

    def key(self, keysym):
        self._notify("NotifyKeyboardKeysym", "(ub)", keysym, True)
        self._notify("NotifyKeyboardKeysym", "(ub)", keysym, False)


BUTTON_LEFT = 0x110  # evdev's BTN_LEFT


def magick(*arguments):
    return subprocess.run(["convert", *arguments], check=True, capture_output=True,
                          text=True).stdout


def identical(picture, reference):
    """Whether two pictures have the same pixels (ImageMagick's PSNR for identical pictures is
    "inf" in 6, 0 in 7.1.1 and 120 in 7.1.2: the count of differing pixels tells)."""
    result = subprocess.run(["compare", "-metric", "AE", picture, reference, "null:"],
                            capture_output=True, text=True)
    return result.returncode == 0 and float(result.stderr.split()[0]) == 0


def psnr(picture, reference):
    """Peak signal-to-noise ratio in dB; inf for identical pictures."""
    if identical(picture, reference):
        return float("inf")
    result = subprocess.run(["compare", "-metric", "PSNR", picture, reference, "null:"],
                            capture_output=True, text=True)
    return float(result.stderr.split()[0])


def size_of(picture):
    return tuple(int(n) for n in magick(picture, "-format", "%w %h", "info:").split())


def window_box(shot, size):
    """Where the start window's client area of size (device pixels) lies in the screenshot, as
    left, top, width and height, if it is there whole: F1 is black up to its edges, and only
    its caption's letters are black above it, so the client area is the bottom of the black
    pixels' bounding box."""
    width, height = size
    box = magick(shot, "-fuzz", "3%", "-fill", "white", "-opaque", "black", "-fill", "black",
                 "+opaque", "white", "-format", "%@", "info:")
    box_width, box_height, left, top = (int(n) for n in box.replace("+", "x").split("x"))
    if abs(box_width - width) > 2 or box_height < height - 2:
        return None
    return left, top + box_height - height, width, height


def client_area(shot, references, path):
    """The client area cut out of the screenshot into path, of the first reference's size. Its
    place is refined by up to two pixels (a window that mutter scaled has soft edges) to the
    best match with any reference."""
    left, top, width, height = window_box(shot, size_of(references[0]))

    def cut(dx, dy):
        magick(shot, "-crop", f"{width}x{height}+{left + dx}+{top + dy}", "+repage", "-alpha",
               "off", path)
        return max(psnr(path, reference) for reference in references)
    _, dx, dy = max((cut(dx, dy), dx, dy) for dx in range(-2, 3) for dy in range(-2, 3))
    cut(dx, dy)


def render(build, folder, scale, x11_display):
    """The start window as the program draws it at the scale, with the colours of Qt's GTK
    theme, which the game takes under GNOME."""
    out = os.path.join(folder, f"{scale}x")
    subprocess.run([os.path.join(build, "tests", "windows", "render_windows"), out],
                   check=True, capture_output=True,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_QPA_PLATFORMTHEME="gtk3",
                            DISPLAY=x11_display, QT_SCALE_FACTOR=str(scale)))
    return os.path.join(out, "F1.png")


def references(build, folder, scale, x11_display):
    """The program's own start window drawn at the scale, and as a compositor makes it from the
    drawing at 1x scaled up and, below 2x, from the drawing at 2x scaled down, at the size of
    the first."""
    sharp = os.path.join(folder, f"F1-{scale}x.png")
    magick(render(build, folder, scale, x11_display), "-alpha", "off", sharp)
    size = "{}x{}!".format(*size_of(sharp))
    made = [sharp]
    for drawn in (1, 2) if scale < 2 else (1,):
        scaled = os.path.join(folder, f"F1-{drawn}x-scaled-to-{scale}x.png")
        magick(render(build, folder, drawn, x11_display), "-alpha", "off", "-filter", "Triangle",
               "-resize", size, scaled)
        made.append(scaled)
    return made


def measure(h, bus, connector, platform, drawings, out):
    """The start window on the platform given, on screen, against each drawing."""
    h.launch(platform=platform, DISPLAY=h.desktop.x11_display, WAYLAND_DEBUG="1")
    h.wait_window(F1)
    taken = "wayland" if "xdg_toplevel" in h.game_log() else "xcb"
    cast = ScreenCast(h, bus, connector)
    shot, crop = f"{out}-screen.png", f"{out}.png"
    size = size_of(drawings[0])
    cast.settled(shot, lambda frame: window_box(frame, size) is not None)
    client_area(shot, drawings, crop)
    h.end_game()
    return taken, [psnr(crop, drawing) for drawing in drawings]


def one_case(build, session, scale, platform):
    """One session, in a process of its own: the accessibility library keeps to the first
    session's bus. Prints the layout, the Xft.dpi published, the platform taken and the
    figures."""
    work = os.path.join(build, "gnome-2x")
    program = os.path.join(build, "app", "zambelo")
    tables = os.path.join(build, "tests", "desktop", "print_tables")
    ScaledMutter.features = SESSIONS[session][0]
    with harness.Harness("mutter-scaled", program, tables, os.path.join(work, "session")) as h:
        bus, connector, layout, dpi = start_session(h, float(scale))
        drawn = os.path.join(work, "drawn")
        shutil.rmtree(drawn, ignore_errors=True)
        drawings = references(build, drawn, float(scale), h.desktop.x11_display)
        taken, figures = measure(h, bus, connector, platform, drawings,
                                 os.path.join(work, f"{session}-{scale}x-{platform}"))
    print(json.dumps([layout, dpi, taken, figures]))


def main():
    build = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    work = os.path.join(build, "gnome-2x")
    os.makedirs(work, exist_ok=True)
    rows = []
    for session, (features, scales) in SESSIONS.items():
        if not mutter_knows(features):
            print(f"-- {session}: this mutter has no {' or '.join(features)}")
            continue
        for scale in scales:
            for platform in PLATFORMS:
                case = subprocess.run([sys.executable, __file__, "--case", build, session,
                                       str(scale), platform],
                                      stdout=subprocess.PIPE, text=True)
                if case.returncode != 0:
                    sys.exit(f"the case {session} at {scale}x on {platform} failed")
                *notes, figures = case.stdout.splitlines()
                print("\n".join(notes), flush=True)
                rows.append((session, scale, platform, *json.loads(figures)))
    print("\nthe start window on mutter, PSNR in dB (inf: identical pixels) against the "
          "program's drawing at the scale, at 1x scaled up and at 2x scaled down")
    print("session     | scale | layout   | Xft.dpi | platform | at the scale | 1x scaled up "
          "| 2x scaled down | looks")
    for session, scale, platform, layout, dpi, taken, figures in rows:
        if taken != platform:
            sys.exit(f"{session} at {scale}x: the game took {taken}, not {platform}")
        down = f"{figures[2]:14.2f}" if len(figures) > 2 else f"{'':14}"
        best = figures.index(max(figures))
        looks = ("crisp", "1x scaled up by mutter", "2x scaled down by mutter")[best]
        print(f"{session:11} | {scale:5} | {layout:8} | {dpi:7} | {platform:8} "
              f"| {figures[0]:12.2f} | {figures[1]:12.2f} | {down} | {looks}")
    print(f"screenshots: {work}")


if __name__ == "__main__":
    if sys.argv[1:2] == ["--case"]:
        one_case(*sys.argv[2:])
    else:
        main()
