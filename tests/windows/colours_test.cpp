/*
 * Tests contrast arithmetic on its own, then checks the colours that the windows of a Game really
 * show under several desktop palettes. The window tests set the application palette, build a Game,
 * and walk the controls in windowDefinitions(), reading colours back from the live widgets'
 * palettes. Snapshots of those colours are maps that can be compared whole, so a window that lived
 * through a change of scheme can be held against one built under it. The application palette is
 * shared by all tests, so it is saved before and restored after each run, once the windows are
 * gone.
 */
#include "colours.h"
#include "controlnames.h"
#include "game.h"
#include "label.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "schemes.h"
#include "scriptedgenerator.h"
#include "testing.h"
#include "textfield.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>

#include <map>
#include <memory>

namespace {

// A desktop switches scheme as qt6ct does: a new style object, the new
// palette, then word to every widget that the theme changed.
void switchScheme(const QPalette& palette) {
    QApplication::setStyle("Fusion");
    QApplication::setPalette(palette);
    // allWidgets() returns a list of its own, so widgets created by a handler don't disturb the
    // loop. sendEvent() delivers at once, which is why an event on the stack will do. One made
    // afresh for each widget carries no accepted state over from the last.
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent changed(QEvent::ThemeChange);
        QCoreApplication::sendEvent(widget, &changed);
    }
}

// The colours every control of a window shows, by "window/control[index]/role".
using Colours = std::map<QString, QColor>;

// The key ends in the number of the role: Window is 10, so a window's background is filed under
// its name and "/10". No colour group is named, so the colour comes from the palette's current
// group, the one that fits the widget's present state.
void record(Colours& colours, const QString& where, QWidget* widget,
            std::initializer_list<QPalette::ColorRole> roles) {
    for (QPalette::ColorRole role : roles) {
        colours[where + "/" + QString::number(role)] = widget->palette().color(role);
    }
}

Colours coloursOf(Registry& windows) {
    Colours colours;
    for (const WindowDefinition* definition : windowDefinitions()) {
        Window& window = windows.refer(*definition);
        record(colours, window.objectName(), &window, {QPalette::Window});
        for (const Control& control : definition->controls) {
            // Every control in a definition must have a widget here, as the result is dereferenced
            // without a check.
            QWidget* widget = window.control(control.name, control.index);
            const QString where =
                window.objectName() + "/" + control.name + QString::number(control.index);
            // A picture box's colour is taken from the widget inside it and not from the box, and
            // only the background counts, as no text colour is compared for it.
            if (auto* box = qobject_cast<PictureBox*>(widget)) {
                record(colours, where, box->inside(), {QPalette::Window});
            } else {
                record(colours, where, widget,
                       {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text});
            }
        }
    }
    return colours;
}

// The map is sorted by key, so two dumps list their lines in the same order and can be compared
// side by side. name() gives #rrggbb without alpha, whereas comparing the maps compares the whole
// QColor: colours that differ only in alpha print alike.
QString describe(const Colours& colours) {
    QStringList lines;
    for (const auto& [where, colour] : colours) {
        lines << where + " " + colour.name();
    }
    return lines.join('\n');
}

// Whether every window shows these colours, to wait for a change of palette to arrive.
bool shows(Registry& windows, const Colours& expected) {
    return coloursOf(windows) == expected;
}

} // namespace

// Qt Test calls each slot once per row of the slot with the same name plus _data, with init() and
// cleanup() around every row. No row therefore inherits a palette or a Game from the one before.
class ColoursTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { m_desktop = QApplication::palette(); }
    void cleanup() {
        // The windows go first, so that restoring the palette has none of them left to recolour.
        m_game.reset();
        QApplication::setPalette(m_desktop);
    }

    void contrastIsTheWcagRatio_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance: 1.05 / 0.05 = 21
        // here. The next row swaps the two colours and expects the same, so the order of the
        // arguments must not matter.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("the same grey")
            << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
        QTest::newRow("#767676 on white, just enough")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("#777777 on white, just too little")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("pure red on black") << QColor(Qt::red) << QColor(Qt::black) << 5.25;
        QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
        QTest::newRow("qt6ct darker's highlighted text on its window text")
            << QColor(0xf9, 0xf9, 0xf9) << QColor(Qt::white) << 1.05;
    }
    void contrastIsTheWcagRatio() {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        const double measured = contrastRatio(text, background);
        // The rows give the ratio to two decimals, so the tolerance is half of the last one: 5.252
        // for red on black passes as 5.25.
        QVERIFY2(std::abs(measured - ratio) < 0.005, qPrintable(QString::number(measured)));
    }

    // The focus mark stands out from the window's background by 3:1 at least.
    void theFocusMarkStandsOutFromItsBackground_data() {
        QTest::addColumn<QColor>("selection");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("mark");
        const QColor blue(0x30, 0x8c, 0xc6); // 5.69:1 on black, 3.69:1 on white
        QTest::newRow("the usual highlight on black") << blue << QColor(Qt::black) << blue;
        // 3.69:1 would be too little for small text but is enough for a mark, so the highlight
        // stays as it is.
        QTest::newRow("the usual highlight on white") << blue << QColor(Qt::white) << blue;
        // The highlight gives only about 1.86:1 on this background. Black would just pass at about
        // 3.07:1, but white reaches about 6.85:1, so the row also pins down that the stronger of
        // the two is taken.
        QTest::newRow("on a background too like it, white")
            << blue << QColor(0x12, 0x60, 0x8a) << QColor(Qt::white);
        // These two are almost equally light, about 1.12:1, and white would be no better.
        QTest::newRow("on a light background too like it, black")
            << QColor(0xf0, 0xf0, 0xf0) << QColor(0xff, 0xff, 0xdc) << QColor(Qt::black);
        QTest::newRow("just enough: #5a5a5a on black, 3.05:1")
            << QColor(0x5a, 0x5a, 0x5a) << QColor(Qt::black) << QColor(0x5a, 0x5a, 0x5a);
        QTest::newRow("just too little: #595959 on black, 2.998:1")
            << QColor(0x59, 0x59, 0x59) << QColor(Qt::black) << QColor(Qt::white);
    }
    void theFocusMarkStandsOutFromItsBackground() {
        QFETCH(QColor, selection);
        QFETCH(QColor, background);
        QFETCH(QColor, mark);
        QPalette roles;
        // Highlight is the only role set, so the mark has to come from it or from the black and
        // white fallback.
        roles.setColor(QPalette::Highlight, selection);
        QCOMPARE(markColour(roles, background), mark);
    }

    void largeTextNeedsLessContrast_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("needed");
        QTest::newRow("the desktop's font") << QString() << 0.0 << false << 4.5;
        // The regular rows place the step from 4.5 to 3.0 above 15.75 points and at 18 or below;
        // the bold rows place it above 12.75 and at 14.25 or below. The two rows of 14.25 points
        // differ in weight alone, so they show that bold by itself lowers the need.
        QTest::newRow("9 points") << "Arial" << 9.0 << false << 4.5;
        QTest::newRow("15.75 points") << "Arial" << 15.75 << false << 4.5;
        QTest::newRow("18 points") << "Arial" << 18.0 << false << 3.0;
        QTest::newRow("36 points") << "Arial" << 36.0 << false << 3.0;
        QTest::newRow("12.75 points bold") << "Arial" << 12.75 << true << 4.5;
        QTest::newRow("14.25 points bold") << "Arial" << 14.25 << true << 3.0;
        QTest::newRow("14.25 points, not bold") << "Arial" << 14.25 << false << 4.5;
    }
    void largeTextNeedsLessContrast() {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(double, needed);
        // constData() points into this array, so it must be a named local that lives until
        // contrastNeeded() has returned. A temporary would leave the font with a dangling name.
        const QByteArray name = family.toLatin1();
        const Font font{family.isEmpty() ? nullptr : name.constData(), points, bold};
        QCOMPARE(contrastNeeded(font), needed);
    }

    // Under each scheme, every text of every window reads against its background:
    // labels and fields in the colours they were given, push buttons in the platform's.
    void everyTextReadsUnderEveryScheme_data() {
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<QColor>("f2Background");
        QTest::addColumn<QColor>("verdict");
        QTest::addColumn<QColor>("fieldInk");
        QTest::addColumn<QColor>("warningHeading");
        const QColor black(0, 0, 0), white(255, 255, 255), blue(0x30, 0x8c, 0xc6),
            paleYellow(0xff, 0xff, 0xdc);
        QTest::newRow("Qt's own light palette")
            << QApplication::style()->standardPalette() << black << white << blue << paleYellow;
        QTest::newRow("a light scheme with brown button text")
            << brownButtonText() << QColor(0x40, 0x20, 0x00) << white << blue << paleYellow;
        // Under these some stored pair would not read; the fixed colours serve.
        QTest::newRow("qt6ct darker") << qt6ctDarker() << black << white << blue << paleYellow;
        QTest::newRow("qt6ct airy") << qt6ctAiry() << black << white << blue << paleYellow;
        QTest::newRow("Adwaita dark") << adwaitaDark() << black << white << blue << paleYellow;
        QTest::newRow("high contrast black")
            << highContrastBlack() << black << white << blue << paleYellow;
    }
    void everyTextReadsUnderEveryScheme() {
        QFETCH(QPalette, desktop);
        QFETCH(QColor, f2Background);
        QFETCH(QColor, verdict);
        QFETCH(QColor, fieldInk);
        QFETCH(QColor, warningHeading);
        // Set before game() is called, so the windows are built under this palette and no switch
        // is involved.
        QApplication::setPalette(desktop);
        Registry& windows = game().windows;

        QString worst;
        // Starts above any margin that can occur: the highest ratio is 21 and the lowest need 3,
        // which makes 7.
        double worstMargin = 100;
        for (const WindowDefinition* definition : windowDefinitions()) {
            Window& window = windows.refer(*definition);
            for (const Control& control : definition->controls) {
                QWidget* widget = window.control(control.name, control.index);
                // Labels and any other kind not named below are read as WindowText on Window. A
                // new kind of control that paints with other roles needs a branch of its own, or
                // the wrong pair is measured.
                QPalette::ColorRole text = QPalette::WindowText;
                QPalette::ColorRole background = QPalette::Window;
                if (control.kind == Kind::Field) {
                    text = QPalette::Text;
                    background = QPalette::Base;
                } else if (control.kind == Kind::Button) {
                    text = QPalette::ButtonText;
                    background = QPalette::Button;
                } else if (control.kind == Kind::Picture) {
                    continue;
                }
                const QColor ink = widget->palette().color(text);
                const QColor under = widget->palette().color(background);
                const double ratio = contrastRatio(ink, under);
                const double needed = contrastNeeded(control.font);
                const QString where =
                    QString("%1 %2 %3 on %4: %5, needs %6")
                        .arg(definition->name, control.name, ink.name(), under.name())
                        .arg(ratio, 0, 'f', 2)
                        .arg(needed);
                QVERIFY2(ratio >= needed, qPrintable(where));
                // Compared by margin and not by ratio, since the needs differ: 5.0 where 4.5 is
                // needed leaves 1.11, which is worse than 3.6 where 3.0 is needed, at 1.2.
                if (ratio / needed < worstMargin) {
                    worstMargin = ratio / needed;
                    worst = where;
                }
            }
        }
        qInfo("least readable: %s", qPrintable(worst));

        Window& f2 = windows.refer(F2);
        QCOMPARE(f2.palette().color(QPalette::Window), f2Background);
        QCOMPARE(f2.control(names::jogar)->palette().color(QPalette::Window), f2Background);
        QCOMPARE(f2.control(names::lgp)->palette().color(QPalette::WindowText), verdict);
        // Written out and not taken from a column, because this background stays black under every
        // scheme, even where the window around it turns brown.
        QCOMPARE(f2.control(names::tv)->palette().color(QPalette::Base), QColor(0, 0, 0));
        QCOMPARE(f2.control(names::t1)->palette().color(QPalette::Text), fieldInk);
        QCOMPARE(
            windows.refer(Fnnome).control(names::Label2)->palette().color(QPalette::WindowText),
            warningHeading);
    }

    // A window built under a scheme and one that was already there when the
    // desktop switched to it look the same, whichever way the switch goes.
    void switchingSchemesGivesTheColoursOfStartingUnderThem_data() {
        QTest::addColumn<QPalette>("from");
        QTest::addColumn<QPalette>("to");
        const QPalette usual = QApplication::style()->standardPalette();
        const std::pair<const char*, QPalette> others[] = {
            {"brown button text", brownButtonText()},
            {"qt6ct darker", qt6ctDarker()},
            {"qt6ct airy", qt6ctAiry()},
            {"Adwaita dark", adwaitaDark()},
            {"high contrast black", highContrastBlack()},
        };
        // Each scheme is paired with the usual palette in both directions, since a colour left
        // behind may show one way only. The row after the loop switches between two schemes
        // without passing through the usual one.
        for (const auto& [name, palette] : others) {
            QTest::addRow("usual to %s", name) << usual << palette;
            QTest::addRow("%s to usual", name) << palette << usual;
        }
        QTest::newRow("qt6ct darker to brown button text") << qt6ctDarker() << brownButtonText();
    }
    void switchingSchemesGivesTheColoursOfStartingUnderThem() {
        QFETCH(QPalette, from);
        QFETCH(QPalette, to);
        QApplication::setPalette(to);
        // The reference: the colours of windows that never knew another palette. That Game is
        // dropped before the palette changes, so the windows tested below are built under "from"
        // alone.
        const Colours started = coloursOf(game().windows);
        m_game.reset();

        QApplication::setPalette(from);
        Registry& windows = game().windows;
        const Colours before = coloursOf(windows);
        windows.show(F2); // shown and hidden windows alike
        switchScheme(to);
        // The macro evaluates the condition again and again while it runs the event loop, so
        // changes that arrive late still count. Every try reads all windows anew, and the maps
        // must agree in keys as well as colours.
        QTRY_VERIFY2_WITH_TIMEOUT(shows(windows, started), qPrintable(describe(coloursOf(windows))),
                                  10000);
        // Going back must restore the first snapshot exactly, which shows that the switch did not
        // overwrite anything the old colours are derived from.
        switchScheme(from);
        QTRY_VERIFY2_WITH_TIMEOUT(shows(windows, before), qPrintable(describe(coloursOf(windows))),
                                  10000);
    }

    // A window recolours on the palette change it receives itself: it needs to
    // watch no event of the application's.
    void windowsRecolourOnTheirOwnPaletteEvent() {
        Registry& windows = game().windows;
        windows.show(F2);
        Window& f2 = windows.refer(F2);
        // The starting colour must differ from the brown expected at the end, or the last
        // comparison would prove nothing.
        QCOMPARE(f2.palette().color(QPalette::Window), QColor(0, 0, 0));

        // Installed last, this filter sees the application's own events first
        // and keeps them from everything else, Qt's passing on to the windows
        // included.
        struct Swallow : QObject {
            int seen = 0;
            bool eventFilter(QObject* watched, QEvent* event) override {
                // Only the event addressed to the application object is stopped. A filter on qApp
                // sees the events of every object, so without the check on watched those sent to
                // the windows would be lost too.
                if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
                    ++seen;
                    return true;
                }
                return false;
            }
        } swallow;
        qApp->installEventFilter(&swallow);
        QApplication::setPalette(brownButtonText());
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&swallow);
        // Shows that the event did come and was held back. Without this, the black background
        // below could simply mean that nothing had been sent.
        QCOMPARE(swallow.seen, 1);
        QCOMPARE(f2.palette().color(QPalette::Window), QColor(0, 0, 0));

        // The application's palette is already the brown one, so this single event, sent to the
        // window itself, is all that is left to trigger the recolouring.
        QEvent changed(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(&f2, &changed);
        QCOMPARE(f2.palette().color(QPalette::Window), QColor(0x40, 0x20, 0x00));
    }

  private:
    // Every call builds a new Game and destroys the one before, so references to the earlier
    // windows dangle. Call it once per Game and keep the reference to its windows, as the tests
    // do.
    Game& game() {
        m_game = std::make_unique<Game>(m_dice);
        return *m_game;
    }

    // Declared before m_game and so destroyed after it: the generator handed to the Game outlives
    // it.
    ScriptedGenerator m_dice{{1, 2, 3, 4, 6}};
    std::unique_ptr<Game> m_game;
    QPalette m_desktop;
};

// Supplies main() with an application object, which the widgets need. As the class with Q_OBJECT
// is defined in a source file, the moc output has to be included after it.
QTEST_MAIN(ColoursTest)
#include "colours_test.moc"
