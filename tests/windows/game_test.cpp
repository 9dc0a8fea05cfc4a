// Plays through the real windows as a player would, with known dice.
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
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>

#include <memory>

namespace {

// The room a line edit gives its text: its contents less Qt's margin of 2 pixels each side.
int textRoom(const QLineEdit& field) {
    // The style works out the text area from this option as well as from the widget, so the option
    // has to describe the panel in full. initFrom() comes first because it fills in rect and state
    // from the widget, and would overwrite the values set below.
    QStyleOptionFrame panel;
    panel.initFrom(&field);
    panel.rect = field.contentsRect();
    // A field without a frame gets a line width of 0, so the style takes no frame off its text
    // area.
    panel.lineWidth = field.hasFrame()
                          ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &field)
                          : 0;
    panel.state |= QStyle::State_Sunken;
    if (field.isReadOnly()) {
        panel.state |= QStyle::State_ReadOnly;
    }
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &field);
    return contents.marginsRemoved(field.textMargins()).width() - 2 * 2;
}

// A window that does not exist counts as not shown, so !shown(id) holds for an absent window as
// well as a hidden one. Tests that must tell the two apart compare existingWindow() with nullptr.
bool shown(const WindowDefinition& id) {
    Window* window = existingWindow(id);
    return window != nullptr && window->isVisible();
}

// The names of the widgets that paint while it lives.
class PaintedNames : public QObject {
  public:
    // A filter on the application object sees events before their receivers do, whichever widget
    // they are meant for. QObject's destructor takes the filter off again, so recording stops when
    // the object goes out of scope.
    PaintedNames() { qApp->installEventFilter(this); }
    QStringList names;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Names are kept in the order of painting, and a widget painted twice is listed twice.
            names.append(watched->objectName());
        }
        // False passes the event on, so widgets paint just as they would without the recorder.
        return false;
    }
};

} // namespace

// Each test, and each data row of a test, starts from a new Game with F1 showing, because Qt Test
// calls init() before it and cleanup() after it. The dice are scripted, so counts, verdicts and
// percentages can be compared exactly.
class GameTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { installAccessibility(); }
    // The separator is set to a comma so that percentages such as "66,67" do not depend on the
    // machine's locale. The script replaces what the previous test left behind: 1 2 3 4 6 has no
    // five and is a losing play. A script starts over when it is used up, so five numbers serve
    // any number of plays.
    void init() {
        m_game = std::make_unique<Game>(m_dice);
        m_game->decimalSeparator = ",";
        m_dice.set({1, 2, 3, 4, 6});
        m_game->windows.show(F1);
    }
    // The old game must go before init() builds the next one. make_unique constructs the new Game
    // before the assignment destroys the old, so without this the windows of two games would exist
    // side by side for a moment.
    void cleanup() { m_game.reset(); }

    // One whole session: instructions, name, a refused look at the statistics, three plays, the
    // statistics and the credits. At each step it checks both which window came and which ones
    // stayed or went.
    void theRoadFromStartToEnd() {
        Game& game = *m_game;
        QSignalSpy ended(&game.windows, &Registry::ended);
        QVERIFY(shown(F1));
        // topLevelWidgets() lists hidden windows too, so a count of 1 means that no window but F1
        // has been created yet.
        QCOMPARE(QApplication::topLevelWidgets().size(), 1);

        QVERIFY(click(F1, names::Command2));
        QVERIFY(shown(finstrucoes) && shown(F1));
        QVERIFY(click(F1, names::C1));
        QVERIFY(shown(Fnome) && !shown(F1) && shown(finstrucoes));

        type(Fnome, names::Tnome, "Ana");
        QVERIFY(click(Fnome, names::Cok));
        QVERIFY(shown(F2) && !shown(Fnome));
        QCOMPARE(game.estado.nomejogador(), "Ana");
        // Accepting a name creates F3 hidden and writes the name into it, well before the player
        // opens the statistics. existingWindow() would give null here if it did not.
        QCOMPARE(existingWindow(F3)->text(names::Tenome), QString("Ana"));
        QVERIFY(!shown(F3));
        // The name field is empty again once its name has been accepted, ready for the next
        // player.
        QCOMPARE(text(Fnome, names::Tnome), QString());

        // With no play counted yet, the statistics button brings the warning fproibido in place of
        // F3.
        QVERIFY(click(F2, names::cestatisticas));
        QVERIFY(shown(fproibido) && !shown(F3) && shown(F2));

        // Three plays of five dice. 5 1 1 1 1 wins, 6 6 6 6 6 loses and 2 5 3 3 3 wins, which
        // makes 2 wins in 3 plays, or 66,67 percent.
        m_dice.set({5, 1, 1, 1, 1, 6, 6, 6, 6, 6, 2, 5, 3, 3, 3});
        for (int i = 0; i < 3; ++i) {
            QVERIFY(click(F2, names::jogar));
        }
        QCOMPARE(text(F2, names::tv), QString("2"));
        QCOMPARE(text(F2, names::tnj), QString("3"));
        QVERIFY(click(F2, names::cestatisticas));
        QVERIFY(shown(F3));
        QCOMPARE(text(F3, names::Tenome), QString("Ana"));
        // Opening F3 does not fill in the figures; they appear when Cverestatisticas is pressed.
        QCOMPARE(text(F3, names::tjogadas), QString());
        QVERIFY(click(F3, names::Cverestatisticas));
        QCOMPARE(text(F3, names::tjogadas), QString("3"));
        QCOMPARE(text(F3, names::pv), QString("66,67"));

        QVERIFY(click(F2, names::sair));
        QVERIFY(shown(fautor) && !shown(F2) && shown(F3));
        QVERIFY(click(F3, names::Cverestatisticas)); // still reads the hidden game window
        QCOMPARE(text(F3, names::tjogadas), QString("3"));

        QVERIFY(click(fautor, names::csair));
        // The end is announced once, and by then no window is visible, F3 included, although it
        // was still open when csair was pressed.
        QCOMPARE(ended.count(), 1);
        const auto windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.begin(), windows.end(),
                             [](QWidget* w) { return w->isVisible(); }));
    }

    // A play wins when it has at least one five and no six. The rows put the five first, last and
    // in every place, and "a six" shows that a six spoils a play that does have a five.
    void aPlayShowsEachDieAndItsVerdict_data() {
        QTest::addColumn<QList<int>>("dice");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("five fives") << QList{5, 5, 5, 5, 5} << "Ganhou esta jogada!";
        QTest::newRow("five first") << QList{5, 1, 2, 3, 4} << "Ganhou esta jogada!";
        QTest::newRow("five last") << QList{1, 2, 3, 4, 5} << "Ganhou esta jogada!";
        QTest::newRow("no five") << QList{1, 2, 3, 4, 6} << "Perdeu esta jogada!";
        QTest::newRow("a six") << QList{5, 6, 1, 1, 1} << "Perdeu esta jogada!";
        QTest::newRow("sixes") << QList{6, 6, 6, 6, 6} << "Perdeu esta jogada!";
        QTest::newRow("ones") << QList{1, 1, 1, 1, 1} << "Perdeu esta jogada!";
    }
    void aPlayShowsEachDieAndItsVerdict() {
        QFETCH(QList<int>, dice);
        QFETCH(QString, verdict);
        QVERIFY(startPlaying("Ana"));
        m_dice.set({dice[0], dice[1], dice[2], dice[3], dice[4]});
        QVERIFY(click(F2, names::jogar));

        Window& f2 = m_game->windows.refer(F2);
        // The two arrays run in parallel: the digit field and the face box at index k belong to
        // the same die.
        const std::array digits{names::t1, names::t2, names::t3, names::t4, names::t5};
        const std::array boxes{names::p1, names::P2, names::P3, names::P4, names::P5};
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(f2.text(digits[k]), QString::number(dice[k]));
            auto* box = find<PictureBox>(f2, boxes[k]);
            // The Pd1 pictures are indexed from 0, so the face for a five is at index 4. The box
            // must take over the size of that picture as well as its image.
            auto* face = find<PictureBox>(f2, names::Pd1, dice[k] - 1);
            QCOMPARE(box->picture().toImage(), face->picture().toImage());
            QCOMPARE(box->size(), face->size());
            QCOMPARE(box->pictureText(), QString::number(dice[k]));
            // The digit field must be out of sight, either hidden or covered: childAt() gives the
            // topmost child at a point, so another widget has to answer at the field's centre.
            QVERIFY(!f2.control(digits[k])->isVisible() ||
                    f2.childAt(f2.control(digits[k])->geometry().center()) !=
                        f2.control(digits[k]));
        }
        QCOMPARE(f2.text(names::lgp), verdict);
        // This is the first play of a new game, so the wins field reads 1 or 0 according to the
        // verdict, and the plays field reads 1.
        QCOMPARE(f2.text(names::tv), QString(verdict.startsWith("Ganhou") ? "1" : "0"));
        QCOMPARE(f2.text(names::tnj), QString("1"));
    }

    // Before the first play the counts are blank, not "0"; the zeros come from Reset. The focus
    // starts in t1, a field the player cannot see, which the typing tests below rely on.
    void theGameWindowFirstShowsBlankAndEmpty() {
        QVERIFY(startPlaying("Ana"));
        Window& f2 = m_game->windows.refer(F2);
        for (const char* field : {names::tv, names::tnj, names::lgp, names::t1}) {
            QCOMPARE(f2.text(field), QString());
        }
        QVERIFY(find<PictureBox>(f2, names::p1)->picture().isNull());
        QCOMPARE(f2.text(names::l1), QString("Clique em \"JOGAR\" para jogar! "));
        QVERIFY(QTest::qWaitForWindowActive(&f2));
        QCOMPARE(QApplication::focusWidget(), f2.control(names::t1));
    }

    // Reset hides F2 without destroying it, so whatever Reset does not write itself is still there
    // when the window comes back: the last verdict and the digits stay, while the faces go blank
    // and the counts read "0".
    void resetBlanksTheFacesWritesZerosAndKeepsTheRest() {
        QVERIFY(startPlaying("Ana"));
        // A five and no six, so both plays win and "Ganhou esta jogada!" is the verdict that must
        // survive.
        m_dice.set({5, 2, 3, 4, 1});
        QVERIFY(click(F2, names::jogar));
        QVERIFY(click(F2, names::jogar));
        QVERIFY(click(F2, names::creset));
        QVERIFY(!shown(F2) && shown(Fnome));
        QCOMPARE(text(Fnome, names::Tnome), QString());
        QCOMPARE(m_game->estado.njogadas(), 0);
        // The old name stays in the state until another one is accepted.
        QCOMPARE(m_game->estado.nomejogador(), "Ana");

        type(Fnome, names::Tnome, "Rui");
        QVERIFY(click(Fnome, names::Cok));
        Window& f2 = m_game->windows.refer(F2);
        QCOMPARE(f2.text(names::tv), QString("0"));
        QCOMPARE(f2.text(names::tnj), QString("0"));
        QCOMPARE(f2.text(names::lgp), QString("Ganhou esta jogada!"));
        QCOMPARE(f2.text(names::t1), QString("5"));
        for (const char* box : {names::p1, names::P2, names::P3, names::P4, names::P5}) {
            QVERIFY(find<PictureBox>(f2, box)->picture().isNull());
            QCOMPARE(f2.control(box)->size(), QSize(49, 49)); // back to its stored size
        }
        QCOMPARE(m_game->estado.nomejogador(), "Rui");
        QCOMPARE(text(F3, names::Tenome), QString("Rui"));

        // The count of plays is zero again, so the statistics are refused as in a new game.
        QVERIFY(click(F2, names::cestatisticas));
        QVERIFY(shown(fproibido) && !shown(F3));
    }

    // A play clears the figures in F3 unless the number of plays equals the number at the last
    // viewing. Viewed at 1, the first play after Reset makes the count 1 again and the figures
    // stay. Viewed at 3, the count of 1 differs and they are cleared.
    void figuresSurviveResetOnlyWhileTheCountMatches_data() {
        QTest::addColumn<int>("playsBeforeView");
        QTest::addColumn<bool>("kept");
        QTest::newRow("viewed at 1") << 1 << true;
        QTest::newRow("viewed at 3") << 3 << false;
    }
    void figuresSurviveResetOnlyWhileTheCountMatches() {
        QFETCH(int, playsBeforeView);
        QFETCH(bool, kept);
        QVERIFY(startPlaying("Ana"));
        // The same five dice come up in each play, so every play wins and the percentage is 100
        // whether one or three were played.
        m_dice.set({5, 1, 1, 1, 1});
        for (int i = 0; i < playsBeforeView; ++i) {
            QVERIFY(click(F2, names::jogar));
        }
        QVERIFY(click(F2, names::cestatisticas));
        QVERIFY(click(F3, names::Cverestatisticas));
        const QString percentage = text(F3, names::pv);
        QCOMPARE(percentage, QString("100"));

        QVERIFY(click(F2, names::creset));
        QVERIFY(shown(F3));
        QCOMPARE(text(F3, names::pv), percentage); // Reset leaves the figures alone
        type(Fnome, names::Tnome, "Rui");
        QVERIFY(click(Fnome, names::Cok));
        QCOMPARE(text(F3, names::Tenome), QString("Rui"));
        QCOMPARE(text(F3, names::tjogadas), QString::number(playsBeforeView));

        QVERIFY(click(F2, names::jogar));
        QCOMPARE(text(F3, names::tjogadas), kept ? QString::number(playsBeforeView) : QString());
        QCOMPARE(text(F3, names::pv), kept ? percentage : QString());
        // The name is not one of the figures: it stays in both cases.
        QCOMPARE(text(F3, names::Tenome), QString("Rui"));
    }

    // Asking for the statistics before a play opens the warning, and asking after one opens F3.
    // Neither Reset nor sair closes them, so at the end both stand beside the credits.
    void statisticsAndWarningStayOpenAcrossResetAndSair() {
        QVERIFY(startPlaying("Ana"));
        QVERIFY(click(F2, names::cestatisticas));
        QVERIFY(shown(fproibido));
        QVERIFY(click(F2, names::jogar));
        QVERIFY(click(F2, names::cestatisticas));
        QVERIFY(shown(F3));
        QVERIFY(click(F2, names::creset));
        QVERIFY(shown(F3) && shown(fproibido));
        type(Fnome, names::Tnome, "Ana");
        QVERIFY(click(Fnome, names::Cok));
        QVERIFY(click(F2, names::sair));
        QVERIFY(shown(F3) && shown(fproibido) && shown(fautor));
    }

    // Closing a window discards its text, unlike hiding it, so F3 comes back without even the name
    // that was written when the player was accepted. Viewing then fills it from the current game.
    void aClosedStatisticsWindowComesBackEmpty() {
        QVERIFY(startPlaying("Ana"));
        QVERIFY(click(F2, names::jogar));
        QVERIFY(click(F2, names::cestatisticas));
        QVERIFY(click(F3, names::Cverestatisticas));
        existingWindow(F3)->close();
        // The first play used the losing script from init() and this one wins, so the view must
        // show 1 win in 2 plays, or 50 percent.
        m_dice.set({5, 1, 1, 1, 1});
        QVERIFY(click(F2, names::jogar));
        QVERIFY(click(F2, names::cestatisticas));
        for (const char* field : {names::Tenome, names::tjogadas, names::pv}) {
            QCOMPARE(text(F3, field), QString());
        }
        QVERIFY(click(F3, names::Cverestatisticas));
        QCOMPARE(text(F3, names::Tenome), QString("Ana"));
        QCOMPARE(text(F3, names::tjogadas), QString("2"));
        QCOMPARE(text(F3, names::pv), QString("50"));
    }

    // F3 does not open from the button while there are no plays, so the test opens it after one
    // play and then resets. Viewing now finds zero plays: the name and "0" are written, but there
    // is no ratio to show.
    void viewingWithNoPlaysShownWritesNameAndZeroButNoPercentage() {
        QVERIFY(startPlaying("Ana"));
        QVERIFY(click(F2, names::jogar));
        QVERIFY(click(F2, names::cestatisticas));
        QVERIFY(click(F2, names::creset));
        QVERIFY(click(F3, names::Cverestatisticas));
        QCOMPARE(text(F3, names::Tenome), QString("Ana"));
        QCOMPARE(text(F3, names::tjogadas), QString("0"));
        QCOMPARE(text(F3, names::pv), QString());
    }

    // Viewing takes its figures from the fields of F2. Once F2 is closed, a fresh hidden copy with
    // blank counts is read in its place, and blanks leave the figures and the viewed count as they
    // were.
    void viewingAfterTheGameWindowWasClosedChangesNothing() {
        QVERIFY(startPlaying("Ana"));
        QVERIFY(click(F2, names::jogar));
        QVERIFY(click(F2, names::cestatisticas));
        QVERIFY(click(F3, names::Cverestatisticas));
        existingWindow(F2)->close();
        QVERIFY(shown(F3));
        QVERIFY(click(F3, names::Cverestatisticas));
        QCOMPARE(text(F3, names::tjogadas), QString("1"));
        QCOMPARE(text(F3, names::pv), QString("0"));
        QVERIFY(!shown(F2)); // read afresh, hidden
        QCOMPARE(m_game->estado.njvistas(), 1);
    }

    // The same Window pointer after the second press shows that the open warning is used again
    // instead of a second one being made.
    void anEmptyNameTwiceGivesOneWarning() {
        QVERIFY(click(F1, names::C1));
        QVERIFY(click(Fnome, names::Cok));
        Window* warning = existingWindow(Fnnome);
        QVERIFY(shown(Fnnome) && shown(Fnome));
        QVERIFY(click(Fnome, names::Cok));
        QCOMPARE(existingWindow(Fnnome), warning);
        QCOMPARE(m_game->estado.nomejogador(), "");
        // An empty name stops the step before anything is written: F3 has not been created and the
        // state holds no name.
        QVERIFY(existingWindow(F3) == nullptr);
        QVERIFY(!shown(F2));

        type(Fnome, names::Tnome, "Ana");
        QVERIFY(click(Fnome, names::Cok));
        QVERIFY(shown(F2) && shown(Fnnome));
    }

    // Blanks are neither trimmed nor taken for an empty name, so a single space is enough to start
    // playing.
    void namesAreTakenExactlyAsTyped_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("one blank") << " ";
        QTest::newRow("padded") << "  Ana  ";
        QTest::newRow("accented") << "João Conceição";
    }
    void namesAreTakenExactlyAsTyped() {
        QFETCH(QString, name);
        QVERIFY(startPlaying(name));
        QCOMPARE(QString::fromStdString(m_game->estado.nomejogador()), name);
        // The name reaches F3 in two ways, when it is accepted and again when the statistics are
        // viewed, and both must leave it unchanged.
        QCOMPARE(text(F3, names::Tenome), name);
        QVERIFY(click(F2, names::jogar));
        QVERIFY(click(F2, names::cestatisticas));
        QVERIFY(click(F3, names::Cverestatisticas));
        QCOMPARE(text(F3, names::Tenome), name);
    }

    // No button of Fnome answers to Return, Enter or Escape while the field has the focus: the
    // name is not accepted, no warning comes and the window stays open.
    void enterAndEscapeInTheNameFieldDoNothing() {
        QVERIFY(click(F1, names::C1));
        QWidget* field = m_game->windows.refer(Fnome).control(names::Tnome);
        QVERIFY(QTest::qWaitForWindowActive(existingWindow(Fnome)));
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, "Ana");
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(field, key);
        }
        QVERIFY(shown(Fnome) && !shown(F2) && !shown(Fnnome));
        QCOMPARE(text(Fnome, names::Tnome), QString("Ana"));
    }

    // The focus is in t1, so the "5" lands there. Five ones must still lose, which shows that the
    // verdict comes from the dice and that the play overwrites what was typed.
    void typingIntoTheHiddenDigitFieldChangesNoPlay() {
        QVERIFY(startPlaying("Ana"));
        Window& f2 = m_game->windows.refer(F2);
        QVERIFY(QTest::qWaitForWindowActive(&f2));
        QTest::keyClicks(QApplication::focusWidget(), "5");
        m_dice.set({1, 1, 1, 1, 1});
        QVERIFY(click(F2, names::jogar));
        QCOMPARE(f2.text(names::t1), QString("1"));
        QCOMPARE(f2.text(names::lgp), QString("Perdeu esta jogada!"));
    }

    // Under its face box a digit field is never seen: it keeps its text and the focus, and
    // typing into it still works, but a play repaints none of the five.
    void theHiddenDigitFieldsPaintNothingButTakeTextAndFocus() {
        QVERIFY(startPlaying("Ana"));
        Window& f2 = m_game->windows.refer(F2);
        QVERIFY(QTest::qWaitForWindowExposed(&f2));
        QVERIFY(QTest::qWaitForWindowActive(&f2));
        QCOMPARE(QApplication::focusWidget(), f2.control(names::t1));
        QTest::keyClicks(f2.control(names::t1), "3");
        QCOMPARE(f2.text(names::t1), QString("3"));

        m_dice.set({4, 6, 1, 5, 2});
        // The recorder starts once the window has been exposed, so that its first drawing is not
        // counted against the digit fields.
        const PaintedNames painted;
        f2.control(names::jogar)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f2.control(names::jogar), Qt::Key_Space);
        // Gaining the focus normally makes a line edit repaint, so moving it back to t1 tests that
        // case too, along with the new digits written by the play.
        f2.control(names::t1)->setFocus(Qt::OtherFocusReason);
        // Painting happens later, from the event loop. Waiting until tnj has been painted proves
        // that the window has redrawn since the play; without the wait, the missing digit names
        // would prove nothing.
        QTRY_VERIFY(painted.names.contains(names::tnj));
        for (const char* field : {names::t1, names::t2, names::t3, names::t4, names::t5}) {
            QVERIFY2(!painted.names.contains(field), field);
        }
        const QStringList digits{f2.text(names::t1), f2.text(names::t2), f2.text(names::t3),
                                 f2.text(names::t4), f2.text(names::t5)};
        QCOMPARE(digits, QStringList({"4", "6", "1", "5", "2"}));
        QCOMPARE(QApplication::focusWidget(), f2.control(names::t1));
    }

    // 32767 is the largest value of a signed 16-bit integer. Winning that often disables the
    // button, and Reset enables it again. The jogar pointer is used across the Reset, which works
    // because F2 is hidden and not destroyed.
    void jogarStopsWhereWinsCanNoLongerBeCountedUntilReset() {
        QVERIFY(startPlaying("Ana"));
        m_dice.set({5, 5, 5, 5, 5});
        auto* jogar = find<QAbstractButton>(m_game->windows.refer(F2), names::jogar);
        for (int i = 0; i < 32767; ++i) {
            jogar->click();
        }
        QCOMPARE(text(F2, names::tv), QString("32767"));
        QVERIFY(!jogar->isEnabled());
        QVERIFY(click(F2, names::creset));
        type(Fnome, names::Tnome, "Ana");
        QVERIFY(click(Fnome, names::Cok));
        QVERIFY(jogar->isEnabled());
        QVERIFY(click(F2, names::jogar));
        QCOMPARE(text(F2, names::tv), QString("1"));
    }

    // Keys held on "JOGAR" as it stops at the wins limit press no other button.
    void aHeldKeyPressesNothingElseWhenJogarStops() {
        QVERIFY(startPlaying("Ana"));
        Window& f2 = m_game->windows.refer(F2);
        QVERIFY(QTest::qWaitForWindowActive(&f2));
        // The wins are counted straight into the state, one short of the limit, so that the single
        // key press below is the play that reaches 32767.
        for (int i = 0; i < 32766; ++i) {
            m_game->estado.countPlay(true);
        }
        m_dice.set({5, 5, 5, 5, 5});
        auto* jogar = find<QAbstractButton>(f2, names::jogar);
        jogar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(jogar, Qt::Key_Return); // the last win that can be counted
        QCOMPARE(text(F2, names::tv), QString("32767"));
        QVERIFY(!jogar->isEnabled());

        for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Return}) {
            // The focus is read anew for each key, since a key may move it. Disabling the focused
            // button makes Qt pass the focus on, and it must not land on another button, where the
            // next Space or Return would press it.
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused != nullptr);
            QVERIFY2(qobject_cast<QAbstractButton*>(focused) == nullptr,
                     qPrintable(focused->objectName()));
            QTest::keyClick(focused, key);
        }
        QVERIFY(shown(F2));
        for (const WindowDefinition* other : {&fautor, &F3, &fproibido, &Fnome}) {
            QVERIFY(!shown(*other));
        }
        QCOMPARE(m_game->estado.njogadas(), 32767);
    }

    // Each count field shows "0" while its count still holds the old value.
    void resetWritesEachZeroBeforeItZeroesTheCount() {
        // The script gives one win and one loss. At least one win is needed: textChanged is sent
        // only when the text differs, so a wins field that already read "0" would report nothing.
        QVERIFY(startPlaying("Ana"));
        m_dice.set({5, 1, 1, 1, 1, 6, 6, 6, 6, 6});
        QVERIFY(click(F2, names::jogar));
        QVERIFY(click(F2, names::jogar));
        Window& f2 = m_game->windows.refer(F2);
        QStringList seen;
        for (const char* field : {names::tnj, names::tv}) {
            // The signal is delivered during the write itself, so the lambda sees the counts as
            // they stand at that moment.
            connect(find<QLineEdit>(f2, field), &QLineEdit::textChanged, this,
                    [&seen, field, this](const QString& written) {
                        seen << QString("%1 %2 with %3 plays, %4 wins")
                                    .arg(field, written)
                                    .arg(m_game->estado.njogadas())
                                    .arg(m_game->estado.nvitorias());
                    });
        }
        QVERIFY(click(F2, names::creset));
        // The order is: write tnj, zero the plays, write tv, zero the wins. That is why the second
        // entry already has 0 plays but still 1 win.
        QCOMPARE(seen, QStringList({"tnj 0 with 2 plays, 1 wins", "tv 0 with 0 plays, 1 wins"}));
        QCOMPARE(m_game->estado.nvitorias(), 0);
        QCOMPARE(m_game->estado.njogadas(), 0);
    }

    // A count or percentage too wide for its field is drawn in the largest smaller size that
    // shows it whole, with a pixel for the caret, as the font measures it; one that fits keeps
    // the stored font.
    void figuresShowWholeInTheLargestSizeThatFits_data() {
        QTest::addColumn<const WindowDefinition*>("id");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("figure");
        // A row stores the address of the definition, not a copy, so the definition has to outlive
        // the table.
        const auto row = [](const WindowDefinition& id, const char* field, const char* figure) {
            QTest::addRow("%s %s", field, figure) << &id << QString(field) << QString(figure);
        };
        row(F2, names::tnj, "7");
        row(F2, names::tnj, "9999");
        row(F2, names::tnj, "20000");
        row(F2, names::tnj, "123456");
        row(F2, names::tnj, "2147483647");
        row(F2, names::tv, "32767");
        row(F3, names::tjogadas, "9999");
        row(F3, names::tjogadas, "32767");
        row(F3, names::pv, "33,33");
        row(F3, names::pv, "100");
    }
    void figuresShowWholeInTheLargestSizeThatFits() {
        QFETCH(const WindowDefinition*, id);
        QFETCH(QString, field);
        QFETCH(QString, figure);
        Window& window = m_game->windows.refer(*id);
        auto* widget = find<QLineEdit>(window, qPrintable(field));
        // The font is copied before the figure is written, because setText() may shrink it and the
        // copy is the measure for everything below.
        const QFont stored = widget->font();
        window.setText(qPrintable(field), figure);
        const int room = textRoom(*widget);
        // Applies the rule at a given pixel size: the rounded width of the figure plus one pixel
        // for the caret must not exceed the room.
        const auto fits = [&](int pixels) {
            QFont sized = stored;
            sized.setPixelSize(pixels);
            return qRound(QFontMetricsF(sized, widget).horizontalAdvance(figure)) + 1 <= room;
        };
        const int pixels = QFontInfo(widget->font()).pixelSize();
        QCOMPARE(QFontInfo(widget->font()).family(), QFontInfo(stored).family());
        if (fits(QFontInfo(stored).pixelSize())) {
            QCOMPARE(widget->font(), stored);
        } else {
            // Checking the next size up is what proves the size is the largest. If 12 pixels fit
            // and 13 do not, 12 passes, while 11 fails because 12 would have fitted too.
            QVERIFY2(pixels < QFontInfo(stored).pixelSize() && fits(pixels) && !fits(pixels + 1),
                     qPrintable(QString("%1 pixels, in %2 of room").arg(pixels).arg(room)));
        }

        // Drawn whole: the ink spans the figure's full width, clear of the edges.
        const QImage image = picture(widget);
        const QColor base = widget->palette().color(QPalette::Base);
        const QColor textColour = widget->palette().color(QPalette::Text);
        // The outer 2 pixels on each side are left out of the scan so that the frame is not taken
        // for ink.
        const int border = 2;
        // These starting values make a blank picture fail: with no inked column, last - first + 1
        // is minus the image width.
        int first = image.width();
        int last = -1;
        for (int x = border; x < image.width() - border; ++x) {
            const QImage column = image.copy(x, border, 1, image.height() - 2 * border);
            // A column counts when its ink adds up to more than half a pixel, which passes over
            // faint traces of smoothing.
            if (ink(column, base, textColour) > 0.5) {
                first = std::min(first, x);
                last = x;
            }
        }
        const double width = QFontMetricsF(widget->font()).horizontalAdvance(figure);
        // The advance width includes the blank space beside the outer digits, so the ink may fall
        // short of it by a fifth of the pixel size, for instance 3 pixels at size 15.
        const int bearings = QFontInfo(widget->font()).pixelSize() / 5;
        QVERIFY2(last - first + 1 >= width - bearings,
                 qPrintable(QString("ink %1 to %2 of %3").arg(first).arg(last).arg(width)));
        // The ink must keep its distance from both ends. In a picture 40 pixels wide, it may run
        // from column 4 to column 35 at most.
        QVERIFY2(first > border + 1 && last < image.width() - border - 2,
                 qPrintable(QString("ink %1 to %2 in %3").arg(first).arg(last).arg(image.width())));

        // A short text after a long one must bring the stored font back, so the size is worked out
        // afresh and does not stay shrunk.
        window.setText(qPrintable(field), "1");
        QCOMPARE(widget->font(), stored);
    }

    // A name longer than the name field of the statistics window shows its start.
    void aLongNameShowsItsStart() {
        // Broad letters come first and a long tail of dots after them. A field scrolled to the end
        // would show dots and hardly any ink, so the share of inked area tells which part is
        // visible.
        const QString name = QString(40, 'M') + QString(400, '.');
        QVERIFY(startPlaying(name));
        auto* field = find<QLineEdit>(m_game->windows.refer(F3), names::Tenome);
        const QImage image = picture(field);
        const double covered = ink(image, field->palette().color(QPalette::Base),
                                   field->palette().color(QPalette::Text)) /
                               (image.width() * image.height());
        QVERIFY2(covered > 0.15, qPrintable(QString::number(covered)));
    }

    // Pasted and typed, accepted, and shown by the statistics window, whole.
    void aNameOfAHundredThousandCharactersIsKeptWhole() {
        // A blank at every seventh place and letters that follow the index make the text uneven,
        // so that a piece lost or out of place shows in the comparison.
        QString name;
        for (int i = 0; i < 100000; ++i) {
            name += i % 7 == 6 ? QChar(' ') : QChar('a' + i % 26);
        }
        QVERIFY(click(F1, names::C1));
        Window& fnome = m_game->windows.refer(Fnome);
        QVERIFY(QTest::qWaitForWindowActive(&fnome));
        auto* field = find<QLineEdit>(fnome, names::Tnome);
        // All but the last ten characters are pasted and the rest typed, so both ways of entry
        // must add to the same whole name.
        QApplication::clipboard()->setText(name.left(99990));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(field, name.right(10));
        QCOMPARE(text(Fnome, names::Tnome).size(), 100000); // the field holds only a part of it
        QVERIFY(click(Fnome, names::Cok));

        QCOMPARE(m_game->estado.nomejogador(), name.toStdString());
        QCOMPARE(text(F3, names::Tenome), name);
        QVERIFY(click(F2, names::jogar));
        QVERIFY(click(F2, names::cestatisticas));
        QVERIFY(click(F3, names::Cverestatisticas));
        QCOMPARE(text(F3, names::Tenome), name);
    }

    void sairInTheCreditsEndsEverythingAtOnce() {
        QSignalSpy ended(&m_game->windows, &Registry::ended);
        QVERIFY(click(F1, names::Command2));
        QVERIFY(click(F1, names::Command1));
        QVERIFY(shown(fautor) && !shown(F1) && shown(finstrucoes));
        auto* csair = find<QAbstractButton>(m_game->windows.refer(fautor), names::csair);
        // Both widgets are looked up before the end and used after it: ending hides the windows
        // and does not destroy them at once.
        auto* instructions = existingWindow(finstrucoes);
        csair->click();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!instructions->isVisible() && !csair->window()->isVisible());
        // F1 is hidden by now, but click() on a button needs no visible window. After the end, its
        // C1 must no longer open the name window.
        find<QAbstractButton>(m_game->windows.refer(F1), names::C1)->click();
        QVERIFY(existingWindow(Fnome) == nullptr);
    }

    // This test makes its own Game because init() overrides the separator in m_game. type() and
    // text() work on m_game, so the windows here are reached through game.windows instead.
    void thePercentageUsesTheLocaleDecimalSeparator() {
        Game game(m_dice);
        const QString locale = QLocale::system().name();
        const std::string expected = locale.startsWith("pt") ? "," : ".";
        QCOMPARE(game.decimalSeparator, expected);
        game.windows.show(Fnome);
        game.windows.refer(Fnome).setText(names::Tnome, "Ana");
        find<QAbstractButton>(game.windows.refer(Fnome), names::Cok)->click();
        // One win followed by two losses gives 1 in 3, or 33.33 percent, a figure with decimals in
        // which the separator shows.
        m_dice.set({5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        for (int i = 0; i < 3; ++i) {
            find<QAbstractButton>(game.windows.refer(F2), names::jogar)->click();
        }
        find<QAbstractButton>(game.windows.refer(F3), names::Cverestatisticas)->click();
        QCOMPARE(game.windows.refer(F3).text(names::pv),
                 QString::fromStdString("33" + expected + "33"));
    }

    // The wins field must be read out with a name, although its own text is just a number, and a
    // face box must state both its die and the value thrown.
    void screenReadersHearTheCounts() {
        QVERIFY(startPlaying("Ana"));
        m_dice.set({5, 1, 1, 1, 1});
        QVERIFY(click(F2, names::jogar));
        QWidget* wins = m_game->windows.refer(F2).control(names::tv);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(wins);
        QCOMPARE(accessible->text(QAccessible::Name), QString("Nº de vitórias"));
        QCOMPARE(accessible->text(QAccessible::Value), QString("1"));
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(m_game->windows.refer(F2).control(names::p1));
        QCOMPARE(face->role(), QAccessible::Graphic);
        QCOMPARE(face->text(QAccessible::Name), QString("Dado 1: 5"));
    }

  private:
    // Characters go in at the cursor and replace nothing, so callers count on an empty field. The
    // events are sent straight to the widget and handled before sendEvent() returns, so the window
    // need not be the active one.
    void type(const WindowDefinition& id, const char* field, const QString& text) {
        QWidget* widget = m_game->windows.refer(id).control(field);
        widget->setFocus();
        for (const QChar c : text) { // as a keyboard with accented letters would
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
    // Works for hidden windows too: tests use it on F3 before it is opened and on Fnome after it
    // has gone.
    QString text(const WindowDefinition& id, const char* name) {
        return m_game->windows.refer(id).text(name);
    }
    // Whether the game window came.
    [[nodiscard]] bool startPlaying(const QString& name) {
        if (!click(F1, names::C1)) {
            return false;
        }
        type(Fnome, names::Tnome, name);
        return click(Fnome, names::Cok) && shown(F2);
    }

    // The game draws from this same object, which is why set() takes effect in the middle of a
    // game. It is declared before m_game so that it is destroyed after it.
    ScriptedGenerator m_dice{{1, 2, 3, 4, 6}};
    std::unique_ptr<Game> m_game;
};

QTEST_MAIN(GameTest)
#include "game_test.moc"
