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

ROOT = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "desktop"))

import gi  # noqa: E402

gi.require_version("Gio", "2.0")
gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402

import harness  # noqa: E402

MONITOR = (3200, 2400)
SCALE = 2
GSD_XSETTINGS = "/usr/libexec/gsd-xsettings"
DISPLAY_CONFIG = ("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                  "org.gnome.Mutter.DisplayConfig")
SCREEN_CAST = "org.gnome.Mutter.ScreenCast"
LAYOUTS = {1: "logical", 2: "physical"}  # DisplayConfig's layout-mode


class ScaledMutter(harness.MutterWayland):
    """Headless mutter on a monitor of MONITOR pixels, with or without fractional scaling."""
    fractional = False

    def compositor(self):
        width, height = MONITOR
        return ["mutter", "--wayland", "--headless", "--virtual-monitor", f"{width}x{height}",
                "--wayland-display", harness.SOCKET, "--sm-disable"]

    def start(self):
        # mutter and gsd-xsettings read their settings from a key file in the private home.
        folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "glib-2.0", "settings")
        os.makedirs(folder, exist_ok=True)
        features = "['scale-monitor-framebuffer']" if self.fractional else "@as []"
        with open(os.path.join(folder, "keyfile"), "w") as keyfile:
            keyfile.write(f"[org/gnome/mutter]\nexperimental-features={features}\n")
        os.environ["GSETTINGS_BACKEND"] = "keyfile"
        super().start()


class FractionalMutter(ScaledMutter):
    fractional = True


harness.DESKTOPS.update({"mutter-2x": ScaledMutter, "mutter-2x-fractional": FractionalMutter})


def call(bus, name, path, interface, method, arguments=None):
    return bus.call_sync(name, path, interface, method, arguments, None,
                         Gio.DBusCallFlags.NONE, -1, None).unpack()


def scale_monitor(h, bus):
    """Sets the only monitor to SCALE; returns its connector and the layout's name."""
    serial, monitors, _, _ = call(bus, *DISPLAY_CONFIG, "GetCurrentState")
    connector, mode = monitors[0][0][0], monitors[0][1][0][0]
    logical_monitor = (0, 0, float(SCALE), 0, True, [(connector, mode, {})])
    call(bus, *DISPLAY_CONFIG, "ApplyMonitorsConfig",
         GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (serial, 1, [logical_monitor], {})))
    _, _, logical_monitors, properties = call(bus, *DISPLAY_CONFIG, "GetCurrentState")
    if logical_monitors[0][2] != SCALE:
        h.fail(f"mutter kept the scale {logical_monitors[0][2]}")
    return connector, LAYOUTS[properties["layout-mode"]]


def start_session(h):
    """PipeWire for the screen cast, and gsd-xsettings, which tells X11 programs the scale as
    a GNOME session does. Returns the bus, the monitor's connector, its layout and the Xft.dpi
    published."""
    h.spawn("pipewire", ["pipewire"])
    h.wait("PipeWire's socket",
           lambda: os.path.exists(os.path.join(os.environ["XDG_RUNTIME_DIR"], "pipewire-0")))
    h.spawn("wireplumber", ["wireplumber"])
    # A connection of its own: each session has a bus of its own.
    bus = Gio.DBusConnection.new_for_address_sync(
        os.environ["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    connector, layout = scale_monitor(h, bus)
    x11 = dict(os.environ, DISPLAY=h.desktop.x11_display, XDG_SESSION_TYPE="wayland")
    h.spawn("xsettings", [GSD_XSETTINGS], env=x11)

    def dpi():
        result = subprocess.run(["xrdb", "-query"], env=x11, capture_output=True, text=True)
        return [line.split()[1] for line in result.stdout.splitlines()
                if line.startswith("Xft.dpi:")]
    published = h.wait("Xft.dpi from gsd-xsettings", dpi)[0]
    h.note(f"{layout} layout at scale {SCALE}; gsd-xsettings publishes Xft.dpi {published}")
    return bus, connector, layout, published


class ScreenCast:
    """mutter's output of one monitor, frame by frame, through PipeWire."""

    def __init__(self, h, bus, connector):
        self.h = h
        main = "/org/gnome/Mutter/ScreenCast"
        session = call(bus, SCREEN_CAST, main, SCREEN_CAST, "CreateSession",
                       GLib.Variant("(a{sv})", ({},)))[0]
        hidden_cursor = {"cursor-mode": GLib.Variant("u", 0)}
        stream = call(bus, SCREEN_CAST, session, SCREEN_CAST + ".Session", "RecordMonitor",
                      GLib.Variant("(sa{sv})", (connector, hidden_cursor)))[0]
        nodes = []
        bus.signal_subscribe(SCREEN_CAST, SCREEN_CAST + ".Stream", "PipeWireStreamAdded", stream,
                             None, Gio.DBusSignalFlags.NONE,
                             lambda *signal: nodes.append(signal[5].unpack()[0]))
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


def magick(*arguments):
    return subprocess.run(["convert", *arguments], check=True, capture_output=True,
                          text=True).stdout


def psnr(picture, reference):
    """Peak signal-to-noise ratio in dB; 'inf' for identical pictures."""
    result = subprocess.run(["compare", "-metric", "PSNR", picture, reference, "null:"],
                            capture_output=True, text=True)
    return float(result.stderr.split()[0])


def window_box(shot, size):
    """Where the start window's client area lies in the screenshot, as left, top, width and
    height at 2x, if it is there whole: F1 is black up to its edges, and only its caption's
    letters are black above it, so the client area is the bottom of the black pixels'
    bounding box."""
    width, height = size[0] * SCALE, size[1] * SCALE
    box = magick(shot, "-fuzz", "3%", "-fill", "white", "-opaque", "black", "-fill", "black",
                 "+opaque", "white", "-format", "%@", "info:")
    box_width, box_height, left, top = (int(n) for n in box.replace("+", "x").split("x"))
    if abs(box_width - width) > 2 or box_height < height - 2:
        return None
    return left, top + box_height - height, width, height


def client_area(shot, size, references, path):
    """The client area cut out of the screenshot into path. Its place is refined by up to two
    pixels (a window that mutter scaled up has soft edges) to the best match with either
    reference."""
    left, top, width, height = window_box(shot, size)

    def cut(dx, dy):
        magick(shot, "-crop", f"{width}x{height}+{left + dx}+{top + dy}", "+repage", "-alpha",
               "off", path)
        return max(psnr(path, reference) for reference in references)
    _, dx, dy = max((cut(dx, dy), dx, dy) for dx in range(-2, 3) for dy in range(-2, 3))
    cut(dx, dy)


def references(build, folder):
    """The program's own start window at 2x, and at 1x scaled up 2x as a compositor does."""
    drawn = {}
    for scale in (1, SCALE):
        out = os.path.join(folder, f"{scale}x")
        subprocess.run([os.path.join(build, "tests", "windows", "render_windows"), out],
                       check=True, capture_output=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen",
                                QT_SCALE_FACTOR=str(scale)))
        drawn[scale] = os.path.join(out, "F1.png")
    sharp = os.path.join(folder, "F1-2x.png")
    magick(drawn[SCALE], "-alpha", "off", sharp)
    soft = os.path.join(folder, "F1-1x-scaled-up.png")
    magick(drawn[1], "-alpha", "off", "-filter", "Triangle", "-resize", f"{SCALE * 100}%", soft)
    return sharp, soft


def measure(h, bus, connector, platform, sharp, soft, out):
    """The start window on the platform given ("" for the game's own choice), on screen."""
    h.launch(platform=platform, DISPLAY=h.desktop.x11_display, WAYLAND_DEBUG="1")
    h.wait_window("F1", "the start window F1")
    taken = "wayland" if "xdg_toplevel" in h.game_log() else "xcb (Xwayland)"
    cast = ScreenCast(h, bus, connector)
    shot, latest, crop = f"{out}-screen.png", f"{out}-latest.png", f"{out}.png"
    size = h.tables.size("F1")

    def settled():
        # Two frames in a row alike, with the whole window in them.
        cast.grab(latest)
        same = (os.path.exists(shot) and psnr(latest, shot) == float("inf")
                and window_box(shot, size) is not None)
        os.replace(latest, shot)
        return same
    if os.path.exists(shot):
        os.remove(shot)
    h.wait("the start window settled on mutter's screen", settled)
    client_area(shot, size, (sharp, soft), crop)
    h.end_game()
    return taken, psnr(crop, sharp), psnr(crop, soft)


def one_case(build, desktop, platform, sharp, soft):
    """One session, in a process of its own: the accessibility library keeps to the first
    session's bus. Prints the layout, the Xft.dpi published, the platform taken and both
    figures."""
    work = os.path.join(build, "gnome-2x")
    program = os.path.join(build, "app", "zambelo")
    tables = os.path.join(build, "tests", "desktop", "print_tables")
    with harness.Harness(desktop, program, tables, os.path.join(work, "session")) as h:
        bus, connector, layout, dpi = start_session(h)
        name = f"{layout}-{platform or 'own-choice'}"
        taken, to_sharp, to_soft = measure(h, bus, connector, platform, sharp, soft,
                                           os.path.join(work, name))
    print(json.dumps([layout, dpi, taken, to_sharp, to_soft]))


def main():
    build = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    work = os.path.join(build, "gnome-2x")
    os.makedirs(work, exist_ok=True)
    drawn = os.path.join(work, "drawn")
    shutil.rmtree(drawn, ignore_errors=True)
    sharp, soft = references(build, drawn)
    rows = []
    for desktop in ("mutter-2x", "mutter-2x-fractional"):
        for platform, asked in (("", "the game's own choice"),
                                ("wayland", "QT_QPA_PLATFORM=wayland")):
            case = subprocess.run([sys.executable, __file__, "--case", build, desktop, platform,
                                   sharp, soft], stdout=subprocess.PIPE, text=True)
            if case.returncode != 0:
                sys.exit(f"the case {desktop}, {asked} failed")
            *notes, figures = case.stdout.splitlines()
            print("\n".join(notes), flush=True)
            rows.append((asked, *json.loads(figures)))
    print(f"\nthe start window on mutter at {SCALE}x, PSNR in dB (inf: identical pixels)")
    print("layout   | Xft.dpi | asked for                | platform taken | vs 2x drawing "
          "| vs 1x scaled up | looks")
    for asked, layout, dpi, taken, to_sharp, to_soft in rows:
        looks = "crisp" if to_sharp > to_soft else "scaled up by mutter"
        print(f"{layout:8} | {dpi:7} | {asked:24} | {taken:14} | {to_sharp:13.2f} "
              f"| {to_soft:15.2f} | {looks}")
    print(f"screenshots: {work}")


if __name__ == "__main__":
    if sys.argv[1:2] == ["--case"]:
        one_case(*sys.argv[2:])
    else:
        main()
