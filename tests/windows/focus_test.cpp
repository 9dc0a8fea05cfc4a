// Every control that takes the focus shows it, once the keyboard has moved the focus in
// its window: the window's pixels with the focus on the control and once it has moved on
// differ, in and round the control, by 3:1 at least over as many pixels as a 2-pixel ring
// round it covers.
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
#include <QPushButton>
#include <QRegion>
#include <QScreen>

#include <map>

// What happens before the focus is measured: nothing; a name typed into the first field
// before the focus goes round; a play before it goes round; a play while the control has it.
enum class Step { none, typeAName, play, playWithTheFocus };

Q_DECLARE_METATYPE(const WindowDefinition*)
Q_DECLARE_METATYPE(Step)

namespace {

constexpr int around = 3; // pixels out from a control where its mark is looked for

// Where a control's focus shows: a digit field's on the face box over it.
QString markedControl(const QString& name) {
    static const std::map<QString, QString> faceBoxes{{names::t1, names::p1},
                                                      {names::t2, names::P2},
                                                      {names::t3, names::P3},
                                                      {names::t4, names::P4},
                                                      {names::t5, names::P5}};
    const auto box = faceBoxes.find(name);
    return box == faceBoxes.end() ? name : box->second;
}

QRect placeIn(Window& window, const QWidget* control) {
    return {control->mapTo(&window, QPoint(0, 0)), control->size()};
}

// In and round a control, as far as the window shows.
QRect surroundings(Window& window, const QString& name) {
    const QByteArray latin = name.toLatin1();
    return placeIn(window, window.control(latin.constData()))
        .adjusted(-around, -around, around, around)
        .intersected(window.rect());
}

// Pixels of `area` whose colours in the two pictures differ by a contrast ratio of 3:1 or more.
int standingOut(const QImage& a, const QImage& b, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += contrastRatio(a.pixelColor(x, y), b.pixelColor(x, y)) >= 3 ? 1 : 0;
        }
    }
    return count;
}

// Pixels that differ at all, outside `allowed`.
int changedOutside(const QImage& a, const QImage& b, const QRegion& allowed) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) && !allowed.contains(QPoint(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// What the window shows on the screen, as painted so far.
QImage onScreen(Window& window) {
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

// Presses Tab, and lets a field that takes the focus select its text.
void tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Tabs round the window until `name` has the focus; false if it never comes.
bool tabTo(const QString& name) {
    for (int presses = 0; presses < 40; ++presses) {
        if (QApplication::focusWidget() == nullptr) {
            return false;
        }
        if (QApplication::focusWidget()->objectName() == name) {
            return true;
        }
        tab();
    }
    return false;
}

void press(Window& window, const char* button) {
    static_cast<QPushButton*>(window.control(button))->click();
}

} // namespace

class FocusTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_desktop = QApplication::palette();
        m_dice.set({5, 2, 3, 4, 1});
    }
    void cleanup() { QApplication::setPalette(m_desktop); }

    void everyControlShowsItsFocus_data() {
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<const WindowDefinition*>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Step>("step");
        // The area of a 2-pixel ring round the control: (w + 4) × (h + 4) − w × h.
        QTest::addColumn<int>("ringArea");

        const std::array desktops{std::pair{"default", m_desktop},
                                  std::pair{"qt6ct darker", qt6ctDarker()}};
        for (const auto& [scheme, palette] : desktops) {
            const auto row = [&palette, scheme](const char* what) -> QTestData& {
                return QTest::addRow("%s, %s", what, scheme) << palette;
            };
            using enum Step;
            row("start picture, 449 x 361 from the top edge")
                << &F1 << names::Picture1 << none << 3256;
            row("push button, 129 x 33") << &F1 << names::C1 << none << 664;
            row("push button, 57 x 25, alone") << &fautor << names::csair << none << 344;
            row("push button, 129 x 41") << &F2 << names::jogar << play << 696;
            row("empty field, 153 x 33") << &Fnome << names::Tnome << none << 760;
            row("field with a name, selected whole") << &Fnome << names::Tnome << typeAName << 760;
            row("locked field, 49 x 33") << &F2 << names::tv << play << 344;
            row("locked field, 81 x 50") << &F3 << names::tjogadas << none << 540;
            row("digit field under a blank face box, 49 x 49") << &F2 << names::t1 << none << 408;
            row("digit field under a face with three pips, 55 x 47")
                << &F2 << names::t3 << play << 424;
            row("digit field whose face box takes a face, 49 x 49 to 56 x 48")
                << &F2 << names::t2 << playWithTheFocus << 432;
            row("blank face box, 49 x 49") << &F2 << names::P2 << none << 408;
            row("face box with two pips, 56 x 48") << &F2 << names::P2 << play << 432;
            row("face box taking a face, 49 x 49 to 56 x 48")
                << &F2 << names::P2 << playWithTheFocus << 432;
            row("photograph, 137 x 161") << &F2 << names::Picture1 << none << 1208;
            row("photograph cut off at the window's edge, 190 x 201 seen")
                << &F2 << names::Picture2 << none << 1580;
        }
    }
    void everyControlShowsItsFocus() {
        QFETCH(QPalette, desktop);
        QFETCH(const WindowDefinition*, id);
        QFETCH(QString, name);
        QFETCH(Step, step);
        QFETCH(int, ringArea);
        QApplication::setPalette(desktop);
        Game game(m_dice);
        game.windows.show(*id);
        Window& window = game.windows.refer(*id);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (step == Step::play) {
            press(window, names::jogar);
        }
        if (step == Step::typeAName) {
            QTest::keyClicks(QApplication::focusWidget(), "Ana");
        }
        const QImage beforeTheKeyboard = onScreen(window);
        tab(); // the keyboard moves the focus once before the mark may show
        QVERIFY(tabTo(name));
        if (step == Step::playWithTheFocus) {
            press(window, names::jogar); // as a screen reader's Press does: the focus stays
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        const QImage focused = onScreen(window);
        tab();
        // A window's only control keeps the focus: it is compared with its look before.
        const QString next = QApplication::focusWidget()->objectName();
        const QImage movedOn = next != name ? onScreen(window) : beforeTheKeyboard;

        const QString marked = markedControl(name);
        const QRect area = surroundings(window, marked);
        const int changed = standingOut(focused, movedOn, area);
        QVERIFY2(changed >= ringArea, qPrintable(QString("%1 pixels stand out round %2, not %3")
                                                     .arg(changed)
                                                     .arg(marked)
                                                     .arg(ringArea)));
        // Nothing else changes but round the control the focus went to.
        QCOMPARE(changedOutside(focused, movedOn,
                                QRegion(area) + surroundings(window, markedControl(next))),
                 0);
        // A picture box keeps its own pixels: the face, the photograph, its background.
        if (auto* box = find<PictureBox>(window, marked.toLatin1().constData())) {
            const QRect inside = placeIn(window, box->inside());
            QCOMPARE(focused.copy(inside), movedOn.copy(inside));
        }
    }

    // As Qt's own focus frames: a click gives the focus without a mark until the keyboard
    // has moved the focus in the window, and only the active window shows one.
    void theMarkWaitsForTheKeyboardAndTheActiveWindow() {
        Game game(m_dice);
        game.windows.show(F2);
        Window& f2 = game.windows.refer(F2);
        QVERIFY(QTest::qWaitForWindowActive(&f2));
        const QImage unmarked = onScreen(f2);

        QTest::mouseClick(f2.control(names::P2), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f2.control(names::P2));
        QCOMPARE(onScreen(f2), unmarked);

        tab();
        QCOMPARE(QApplication::focusWidget(), f2.control(names::t3));
        QTest::mouseClick(f2.control(names::Picture1), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f2.control(names::Picture1));
        const QRect picture1 = surroundings(f2, names::Picture1);
        const int changed = standingOut(onScreen(f2), unmarked, picture1);
        QVERIFY2(changed >= 1208, qPrintable(QString::number(changed)));

        game.windows.show(fproibido);
        QVERIFY(QTest::qWaitForWindowActive(existingWindow(fproibido)));
        QCOMPARE(onScreen(f2), unmarked);
    }

  private:
    QPalette m_desktop;
    ScriptedGenerator m_dice{{1}};
};

QTEST_MAIN(FocusTest)
#include "focus_test.moc"
