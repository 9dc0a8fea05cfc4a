#ifndef STARTUP_H
#define STARTUP_H

#include <QByteArray>

// What the session tells a program that starts in it.
struct Session {
    QByteArray platform;       // QT_QPA_PLATFORM: the player's own choice, if any
    QByteArray display;        // DISPLAY
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray desktop;        // XDG_CURRENT_DESKTOP, a list separated by colons
};

// The platform the game asks Qt for when the player chose none, or empty for Qt's own
// choice. Under GNOME with Xwayland at hand the game takes X11, on every Qt: mutter frames
// X11 windows as its own and puts a window shown again back where the player left it, while
// it places a Wayland window anew (and Qt 6.4 has no GNOME title bar for Wayland windows).
QByteArray chosenPlatform(const Session& session);

// Settings made before Qt starts, for Qt and the platform theme it loads: the platform
// above, and GTK's accessibility bridge kept out. Qt's GTK theme starts GTK, whose bridge
// would put a second, empty application of the game's process on the accessibility bus.
void prepareEnvironment();

#endif
