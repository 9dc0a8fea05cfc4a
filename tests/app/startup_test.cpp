/*
 * Checks chosenPlatform against a table of desktop surroundings. The data slot fills rows of five
 * texts, and Qt Test runs the slot of the same name once for each row, passing the first four as
 * bytes and comparing the answer with the fifth. The rows expect xcb where GNOME is one of the
 * desktop's names, both kinds of display are present and the player has asked for no platform.
 */
#include "startup.h"

#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    // Every row streams its values in the order of these columns, and platform() fetches them by
    // the names given here.
    void platform_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("chosen");

        QTest::newRow("GNOME on Wayland with Xwayland") << ""
                                                        << ":0"
                                                        << "wayland-0"
                                                        << "GNOME"
                                                        << "xcb";
        // The desktop text is a list parted by colons, so GNOME counts when it is one entry of
        // several.
        QTest::newRow("GNOME named among others") << ""
                                                  << ":0"
                                                  << "wayland-0"
                                                  << "ubuntu:GNOME"
                                                  << "xcb";
        QTest::newRow("GNOME without Xwayland") << ""
                                                << ""
                                                << "wayland-0"
                                                << "GNOME"
                                                << "";
        QTest::newRow("GNOME on X11") << ""
                                      << ":0"
                                      << ""
                                      << "GNOME"
                                      << "";
        // The same surroundings as the first row: the player's own request alone changes the
        // answer.
        QTest::newRow("the player asked for Wayland") << "wayland"
                                                      << ":0"
                                                      << "wayland-0"
                                                      << "GNOME"
                                                      << "";
        QTest::newRow("the player asked for X11 elsewhere") << "xcb"
                                                            << ":0"
                                                            << "wayland-0"
                                                            << "KDE"
                                                            << "";
        QTest::newRow("KDE on Wayland with Xwayland") << ""
                                                      << ":0"
                                                      << "wayland-0"
                                                      << "KDE"
                                                      << "";
        QTest::newRow("weston") << ""
                                << ":1"
                                << "wayland-1"
                                << ""
                                << "";
        // GNOME is here a piece of a longer name. A plain search for the letters would choose xcb,
        // so this row holds the comparison to whole entries.
        QTest::newRow("a desktop whose name holds GNOME") << ""
                                                          << ":0"
                                                          << "wayland-0"
                                                          << "GNOME-Flashback-Like"
                                                          << "";
    }

    void platform() {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, desktop);
        QFETCH(QString, chosen);
        // The braces fill the argument by position. All four are byte strings, so two of them
        // swapped would still compile and show up as failing rows.
        QCOMPARE(chosenPlatform({platform.toUtf8(), display.toUtf8(), waylandDisplay.toUtf8(),
                                 desktop.toUtf8()}),
                 chosen.toUtf8());
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
