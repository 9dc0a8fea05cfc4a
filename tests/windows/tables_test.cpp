/*
 * Checks the windows built from the stored definitions against those tables and against fixed
 * values: captions, sizes, tab order, stacking, clipping, the fit of captions and accessible
 * names. Each test or data row gets a Game of its own from init() and asks it for a window by its
 * definition, with show() where focus or visibility matters and refer() where the built window is
 * enough. Many tests go through windowDefinitions(), so the first one fixes what that list must
 * hold.
 */
#include "accessibility.h"
#include "controlnames.h"
#include "game.h"
#include "label.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "scriptedgenerator.h"
#include "testing.h"
#include "textfield.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

// Lets a definition's pointer be a column of test data, which is kept in a QVariant; without it
// addColumn() and QFETCH do not compile for this type.
Q_DECLARE_METATYPE(const WindowDefinition*)

namespace {} // namespace

class TablesTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before all the tests, so the accessible interfaces queried in the last one come
    // from the game's own set-up.
    void initTestCase() { installAccessibility(); }
    void init() { m_game = std::make_unique<Game>(m_dice); }
    void cleanup() { m_game.reset(); }

    // Each window once.
    void theListOfWindowsHoldsEachWindowOnce() {
        QStringList names;
        for (const WindowDefinition* definition : windowDefinitions()) {
            names.append(definition->name);
        }
        // The order counts as well as the names: a window added, left out or moved in the list
        // fails here.
        QCOMPARE(names, (QStringList{"F1", "Fnome", "Fnnome", "F2", "F3", "fproibido",
                                     "finstrucoes", "fautor"}));
    }

    void windowsHaveTheirCaptionsAndClientAreas_data() {
        QTest::addColumn<const WindowDefinition*>("id");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("F1") << &F1 << "ZAMBELO" << QSize(549, 443);
        QTest::newRow("Fnome") << &Fnome << "ZAMBELO" << QSize(266, 251);
        QTest::newRow("Fnnome") << &Fnnome << "ATENÇÃO!" << QSize(309, 206);
        QTest::newRow("F2") << &F2 << "ZAMBELO - Jogar" << QSize(566, 495);
        QTest::newRow("F3") << &F3 << "ZAMBELO - Estatísticas" << QSize(482, 394);
        QTest::newRow("fproibido") << &fproibido << "ATENÇÃO!" << QSize(306, 213);
        QTest::newRow("finstrucoes")
            << &finstrucoes << "ZAMBELO - Regras e Instruções" << QSize(514, 438);
        QTest::newRow("fautor") << &fautor << "ZAMBELO - Autor" << QSize(378, 297);
    }
    void windowsHaveTheirCaptionsAndClientAreas() {
        QFETCH(const WindowDefinition*, id);
        QFETCH(QString, caption);
        QFETCH(QSize, pixels);
        Window& window = m_game->windows.refer(*id);
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(window.size(), pixels);
        // Each window stands by itself on the desktop, owned by no other, and can be both
        // maximized and minimized.
        QVERIFY(window.parentWidget() == nullptr);
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    }

    // Every length falls on whole pixels, names are unique but for arrays, and
    // tab indices run from 0 without gaps.
    void storedDefinitionsAreConsistent_data() {
        QTest::addColumn<const WindowDefinition*>("id");
        for (const WindowDefinition* definition : windowDefinitions()) {
            QTest::newRow(definition->name) << definition;
        }
    }
    void storedDefinitionsAreConsistent() {
        QFETCH(const WindowDefinition*, id);
        const WindowDefinition& definition = *id;
        QCOMPARE(definition.width % twipsPerPixel, 0);
        QCOMPARE(definition.height % twipsPerPixel, 0);
        // insert() reports false for a value already there, so a repeated index or name fails at
        // once, with the control named in the message.
        std::set<int> tabIndices;
        // The elements of an array share a name and differ in index, so only the pair has to be
        // unique.
        std::set<std::pair<std::string, int>> names;
        for (const Control& control : definition.controls) {
            const auto& [left, top, width, height] = control.place;
            for (const int length : {left, top, width, height}) {
                QVERIFY2(length % twipsPerPixel == 0, control.name);
            }
            QVERIFY2(tabIndices.insert(control.tabIndex).second, control.name);
            QVERIFY2(names.insert({control.name, control.index}).second, control.name);
        }
        // Distinct indices whose greatest is one less than the number of controls leave no gap
        // when they start from 0: three controls with 0, 1 and 3 would give 3 instead of 2. A
        // definition needs at least one control, as an empty set has no last element.
        QCOMPARE(*tabIndices.rbegin(), static_cast<int>(definition.controls.size()) - 1);

        Window& window = m_game->windows.refer(*id);
        for (const Control& control : definition.controls) {
            QWidget* widget = window.control(control.name, control.index);
            QVERIFY2(widget != nullptr, control.name);
            // The object name is the stored name alone, so every element of an array carries the
            // same one.
            QCOMPARE(widget->objectName(), QString(control.name));
        }
    }

    void firstActivationFocusesTheLowestTabIndex_data() {
        QTest::addColumn<const WindowDefinition*>("id");
        QTest::addColumn<QString>("focus");
        QTest::newRow("F1") << &F1 << names::C1;
        QTest::newRow("Fnome") << &Fnome << names::Tnome;
        QTest::newRow("F2") << &F2 << names::t1;
        QTest::newRow("F3") << &F3 << names::tjogadas;
        QTest::newRow("fautor") << &fautor << names::csair;
        QTest::newRow("Fnnome") << &Fnnome << "";
        QTest::newRow("fproibido") << &fproibido << "";
        QTest::newRow("finstrucoes") << &finstrucoes << "";
    }
    void firstActivationFocusesTheLowestTabIndex() {
        QFETCH(const WindowDefinition*, id);
        QFETCH(QString, focus);
        m_game->windows.show(*id);
        Window* window = existingWindow(*id);
        // The focus is given when the window becomes active, which happens some time after show();
        // reading it earlier could find none.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget* focused = QApplication::focusWidget();
        // With no control focused the pointer is null, and it counts as an empty name.
        QCOMPARE(focused ? focused->objectName() : QString(), focus);
    }

    void theDigitFieldsLieHiddenUnderTheFaceBoxes() {
        // Shown first because every child of a hidden window reports itself invisible, and the
        // checks at the end would then pass whatever the controls' own state.
        m_game->windows.show(F2);
        Window& f2 = m_game->windows.refer(F2);
        QVERIFY(QTest::qWaitForWindowExposed(&f2));
        for (const auto& [field, box] : {std::pair{names::t1, names::p1},
                                         {names::t2, names::P2},
                                         {names::t3, names::P3},
                                         {names::t4, names::P4},
                                         {names::t5, names::P5}}) {
            const QRect fieldPlace = f2.control(field)->geometry();
            QVERIFY(f2.control(box)->geometry().contains(fieldPlace));
            // childAt() gives the topmost visible widget at a point, which may be a child of the
            // face box rather than the box itself, so both are accepted.
            QWidget* top = f2.childAt(fieldPlace.center());
            QVERIFY2(top == f2.control(box) || top->parentWidget() == f2.control(box), field);
        }
        for (int element = 0; element < 6; ++element) {
            QVERIFY(!f2.control(names::Pd1, element)->isVisible());
        }
        QVERIFY(!f2.control(names::pnada)->isVisible());
    }

    void theStartLabelLiesInsideThePicture() {
        Window& f1 = m_game->windows.refer(F1);
        auto* box = find<PictureBox>(f1, names::Picture1);
        QWidget* label = f1.control(names::Label1);
        QCOMPARE(label->parentWidget(), box->inside());
        // The label's own position is relative to the inside of the picture, so it is mapped to
        // the window, where it must come to (346, 250).
        QCOMPARE(label->mapTo(&f1, QPoint(0, 0)), QPoint(48 + 296 + 2, 0 + 248 + 2));
    }

    void labelsRunningPastTheRightEdgeAreCutOffThere() {
        for (const WindowDefinition* id : {&Fnnome, &fproibido}) {
            Window& window = m_game->windows.refer(*id);
            // The last visible column is width() - 1, so a right edge at width() or more lies
            // outside the window.
            QVERIFY(window.control(names::Label2)->geometry().right() >= window.width());
        }
        Window& f2 = m_game->windows.refer(F2);
        // QRect::right() is the last column inside the rectangle, hence the + 1. At 15 twips to a
        // pixel, 9975 twips are 665 pixels, 99 beyond the window's width of 566.
        QCOMPARE(f2.control(names::Picture2)->geometry().right() + 1, 665); // 9975 twips
    }

    // Every stored caption shows whole, in the lines its label holds; one a hair too wide for
    // its label is drawn just as much narrower as its widest line needs.
    void everyStoredCaptionReadsInFull_data() {
        QTest::addColumn<const WindowDefinition*>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("house"); // the family it is drawn in where Debian's fonts are
        for (const WindowDefinition* definition : windowDefinitions()) {
            for (const Control& control : definition->controls) {
                // Captions stored empty have nothing to fit and get no row.
                if (control.kind == Kind::Caption && *control.caption != '\0') {
                    QTest::addRow("%s %s", definition->name, control.name)
                        << definition << control.name
                        << (std::strcmp(control.font.family, "Arial") == 0 ? "Liberation Sans"
                                                                           : "Dosis");
                }
            }
        }
    }
    void everyStoredCaptionReadsInFull() {
        QFETCH(const WindowDefinition*, id);
        QFETCH(QString, label);
        QFETCH(QString, house);
        Window& window = m_game->windows.refer(*id);
        auto* caption = find<Label>(window, qPrintable(label));
        QVERIFY(caption != nullptr);
        const auto drawn = drawnCaption(*caption);
        // There may be no drawn caption to report, so this is checked before its font and
        // narrowing are read.
        QVERIFY(drawn);
        QVERIFY(showsWholeCaption(*caption, drawn->font, drawn->narrowing));
        // At most three hundredths of the width may be taken off; a caption that needs more must
        // get a smaller font instead.
        QVERIFY(drawn->narrowing >= 0.97);
        QCOMPARE(QFontInfo(drawn->font).family(), QFontInfo(caption->font()).family());
        if (drawn->narrowing < 1) {
            // Dividing by the narrowing gives the line width before it is applied: a label 97
            // pixels wide narrowed to 0.97 holds lines of 100. The widest line must fill that
            // almost exactly, which shows that the text was narrowed no more than it needed.
            const qreal lines = caption->width() / drawn->narrowing;
            const qreal widest = widestLine(*caption, drawn->font, lines);
            QVERIFY2(
                std::abs(widest - lines) < 0.05,
                qPrintable(QString("lines of %1 pixels, the widest %2").arg(lines).arg(widest)));
        }

        // In the families the game is drawn with, the stored size; another family standing in
        // may need a smaller size.
        if (QFontInfo(caption->font()).family() == house) {
            QCOMPARE(drawn->font, caption->font());
        } else {
            QVERIFY(QFontInfo(drawn->font).pixelSize() <= QFontInfo(caption->font()).pixelSize());
        }
    }

    // A screen-reader user hears a name for every control that takes the focus.
    void everyControlThatTakesTheFocusHasAnAccessibleName() {
        for (const WindowDefinition* definition : windowDefinitions()) {
            Window& window = m_game->windows.refer(*definition);
            for (const Control& control : definition->controls) {
                // Captions and controls stored as hidden are passed over, as neither is a stop for
                // the keyboard when the window opens.
                if (control.kind == Kind::Caption || control.hidden) {
                    continue;
                }
                QAccessibleInterface* accessible =
                    QAccessible::queryAccessibleInterface(window.control(control.name));
                // A missing interface fails here too, before its text is asked for.
                QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
                         control.name);
            }
        }
    }

  private:
    // Declared before m_game so that the generator is still there while the last Game is
    // destroyed.
    ScriptedGenerator m_dice{{1, 2, 3, 4, 6}};
    std::unique_ptr<Game> m_game;
};

QTEST_MAIN(TablesTest)
#include "tables_test.moc"
