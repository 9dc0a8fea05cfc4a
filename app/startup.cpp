/*
 * Turns the session's variables into at most one platform override, put in the environment for the
 * QApplication constructed afterwards to read.
 */
#include "startup.h"

#include <QList>
#include <QtGlobal>

QByteArray chosenPlatform(const Session& session) {
    if (!session.platform.isEmpty() || session.display.isEmpty() ||
        session.waylandDisplay.isEmpty()) {
        return {};
    }
    // Entries are compared whole, in any case: "ubuntu:GNOME" matches at its second entry,
    // "GNOME-Classic" alone does not.
    for (const QByteArray& desktop : session.desktop.split(':')) {
        if (desktop.compare("GNOME", Qt::CaseInsensitive) == 0) {
            return "xcb";
        }
    }
    return {};
}

void prepareEnvironment() {
    const QByteArray platform =
        chosenPlatform({qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"),
                        qgetenv("XDG_CURRENT_DESKTOP")});
    // An empty answer leaves the variable untouched, so a value already set survives.
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
    qputenv("NO_AT_BRIDGE", "1");
}
