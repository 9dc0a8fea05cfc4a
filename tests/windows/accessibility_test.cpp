// What a screen reader finds in the windows, played by keyboard with known dice.
#include "application.h"
#include "controls.h"
#include "game.h"
#include "scriptedgenerator.h"
#include "testing.h"

#include <QAccessible>
#include <QApplication>
#include <QTranslator>

#include <memory>

using enum WindowId;

// The data tables below carry WindowId and QAccessible::Role as columns, and QTest stores column
// values through Qt's metatype system. The declarations stand at global scope, ahead of the first
// addColumn or QFETCH that names either type.
Q_DECLARE_METATYPE(WindowId)
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// Qt creates the interface on first request, caches it and owns it, so callers must not delete it.
// They also use the result without a null check, which makes a live widget a precondition.
QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// The notification a window shows, or null.
QAccessibleInterface* notification(Window& window) {
    // Looks only at the direct children and stops at the first with the Notification role. A
    // notification that is no longer showing can still be returned, so tests that care also look
    // at state().invisible.
    QAccessibleInterface* frame = accessible(&window);
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface* child = frame->child(i);
        if (child->role() == QAccessible::Notification) {
            return child;
        }
    }
    return nullptr;
}

// Keeps the reader's order but drops what cannot be seen, which is why a test has to show the
// window before calling this.
QStringList childNames(Window& window) {
    QStringList names;
    QAccessibleInterface* frame = accessible(&window);
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface* child = frame->child(i);
        // The cast is unchecked: it relies on each child interface standing for a widget.
        auto* widget = static_cast<QWidget*>(child->object());
        // isEmpty() is true as soon as the width or the height is zero, so a control squeezed to
        // height 0 is left out although Qt still calls it visible.
        if (widget->isVisible() && !widget->size().isEmpty()) {
            names.append(widget->objectName());
        }
    }
    return names;
}

// Every control of the window in the order a reader meets them, hidden ones included.
QStringList everyChildName(Window& window) {
    // No filter here, unlike childNames: hidden and zero-height controls stay in the list, which
    // lets the ordering test see where they end up.
    QStringList names;
    QAccessibleInterface* frame = accessible(&window);
    for (int i = 0; i < frame->childCount(); ++i) {
        names.append(frame->child(i)->object()->objectName());
    }
    return names;
}

} // namespace

// Each test function, and each row of its data, plays on its own Game, while the dice and the
// translator are shared by the whole run. Tests call m_dice.set after the game is built and expect
// the next play to use it, so the game must go on drawing from this very object. The dice are not
// put back between tests: a test whose result depends on them sets its own first.
class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once, before any game exists. The translator handed over is a member because Qt does
    // not take ownership of an installed translator, so it has to live as long as the application
    // uses it.
    void initTestCase() { prepareApplication(*qobject_cast<QApplication*>(qApp), m_qtTexts); }
    // Runs before each test and each data row. The decimal separator is set by hand so that
    // expected texts such as "66,67" do not depend on the machine's locale, and F1 is shown
    // because startPlaying begins there.
    void init() {
        m_game = std::make_unique<Game>(m_dice);
        m_game->decimalSeparator = ",";
        m_game->windows.show(F1);
    }
    // Destroys the game before the next init builds another, so counts, texts and focus do not
    // leak from one row to the next.
    void cleanup() { m_game.reset(); }

    // The three rows use three different keys, so Space, Return and Enter are each tried. The key
    // column is a plain int, cast back to Qt::Key when the key is sent.
    void aPlayIsHeardAndTheFocusStaysOnJogar_data() {
        QTest::addColumn<QList<int>>("dice");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("heard");
        QTest::newRow("lost, Space") << QList<int>{4, 6, 1, 5, 2} << int(Qt::Key_Space)
                                     << "Perdeu esta jogada! Dados: 4, 6, 1, 5, 2";
        QTest::newRow("won, Return") << QList<int>{1, 2, 3, 4, 5} << int(Qt::Key_Return)
                                     << "Ganhou esta jogada! Dados: 1, 2, 3, 4, 5";
        QTest::newRow("won, Enter") << QList<int>{5, 5, 5, 5, 5} << int(Qt::Key_Enter)
                                    << "Ganhou esta jogada! Dados: 5, 5, 5, 5, 5";
    }
    void aPlayIsHeardAndTheFocusStaysOnJogar() {
        QFETCH(QList<int>, dice);
        QFETCH(int, key);
        QFETCH(QString, heard);
        startPlaying("Ana");
        Window& f2 = m_game->windows.refer(F2);
        QWidget* jogar = f2.control("jogar");
        jogar->setFocus(Qt::TabFocusReason);
        // With no notification before the first play, the one found in the loop can only come from
        // a play.
        QVERIFY(notification(f2) == nullptr);

        // The script holds exactly the five dice of one play. The second play goes on at index 5,
        // and 5 % 5 = 0 brings the first die round again, so both plays must give the same
        // sentence.
        m_dice.set({dice[0], dice[1], dice[2], dice[3], dice[4]});
        for (int play = 1; play <= 2; ++play) { // the same dice again are heard again
            QTest::keyClick(jogar, Qt::Key(key));
            // The sentence is the same in both rounds and could be left over from the first; the
            // play count going from 1 to 2 proves that the second key press really played.
            QCOMPARE(f2.text("tnj"), QString::number(play));
            QAccessibleInterface* said = notification(f2);
            QVERIFY(said != nullptr);
            QCOMPARE(said->text(QAccessible::Name), heard);
            QVERIFY(!said->state().invisible);
            QCOMPARE(QApplication::focusWidget(), jogar);
        }
    }

    // The name window comes back with the focus on "OK!", where the name was given.
    void resetIsHeardWhenTheNameWindowTakesTheFocus() {
        // Covers the way back from F2 to the name window and on to F2 again, with keys only.
        startPlaying("Ana");
        m_dice.set({5, 1, 1, 1, 1});
        Window& f2 = m_game->windows.refer(F2);
        QTest::keyClick(f2.control("jogar"), Qt::Key_Space);
        QTest::keyClick(f2.control("creset"), Qt::Key_Space);
        Window& fnome = m_game->windows.refer(Fnome);
        QWidget* ok = fnome.control("Cok");
        // Read before waiting for the window to become active: the counts must already be in the
        // button's description when the focus arrives, since that is when a reader speaks it. Both
        // are 0 because the reset came after the single play.
        QCOMPARE(accessible(ok)->text(QAccessible::Description),
                 QString("Nº de jogadas: 0. Nº de vitórias: 0."));
        QVERIFY(QTest::qWaitForWindowActive(&fnome));
        QCOMPARE(QApplication::focusWidget(), ok);

        QTest::keyClick(ok, Qt::Key_Backtab); // heard once: gone with the focus
        QCOMPARE(QApplication::focusWidget(), fnome.control("Tnome"));
        // An empty and a null QString compare equal, so this accepts either form of "no
        // description".
        QCOMPARE(accessible(ok)->text(QAccessible::Description), QString());

        // The game window comes back without its last play said again.
        QTest::keyClicks(QApplication::focusWidget(), "Rui");
        // The focus was moved back to Tnome above, so this Tab leads from the name to "OK!" and
        // the Return presses it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowActive(&f2));
        // The notification of the earlier play is still a child of the window, only marked
        // invisible. That is why the pointer is used here without the null check made elsewhere.
        QVERIFY(notification(f2)->state().invisible);
    }

    // Only the two warnings list their texts. The other six rows leave the lines empty, so for
    // them the loop runs zero times and just the role and the title are checked. Neighbouring
    // string literals join, so each warning has two lines, not three.
    void warningsAreAlertsReadWholeAndTheOtherWindowsFrames_data() {
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Fnnome") << Fnnome << QAccessible::AlertMessage << "ATENÇÃO!"
                                << QStringList{"O nome do jogador não foi inserido.",
                                               "Tem de inserir o nome do jogador para poder "
                                               "jogar!"};
        QTest::newRow("fproibido") << fproibido << QAccessible::AlertMessage << "ATENÇÃO!"
                                   << QStringList{"Ainda não foi efectuada uma jogada!",
                                                  "Para consultar as estatísticas tem de "
                                                  "efectuar pelo menos uma jogada!"};
        QTest::newRow("F1") << F1 << QAccessible::Window << "ZAMBELO" << QStringList{};
        QTest::newRow("Fnome") << Fnome << QAccessible::Window << "ZAMBELO" << QStringList{};
        QTest::newRow("F2") << F2 << QAccessible::Window << "ZAMBELO - Jogar" << QStringList{};
        QTest::newRow("F3") << F3 << QAccessible::Window << "ZAMBELO - Estatísticas"
                            << QStringList{};
        QTest::newRow("finstrucoes") << finstrucoes << QAccessible::Window
                                     << "ZAMBELO - Regras e Instruções" << QStringList{};
        QTest::newRow("fautor") << fautor << QAccessible::Window << "ZAMBELO - Autor"
                                << QStringList{};
    }
    void warningsAreAlertsReadWholeAndTheOtherWindowsFrames() {
        QFETCH(WindowId, id);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        // Only F1 has been shown, by init; for the other windows the test never calls show, so
        // role and title must be right before they appear on screen.
        QAccessibleInterface* window = accessible(&m_game->windows.refer(id));
        QCOMPARE(window->role(), role);
        QCOMPARE(window->text(QAccessible::Name), name);
        // The texts must be the window's first children and in this order: lines[0] is child 0,
        // lines[1] is child 1.
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(window->child(i)->role(), QAccessible::StaticText);
            QCOMPARE(window->child(i)->text(QAccessible::Name), lines[i]);
        }
    }

    // Die 3 showing 3 keeps its value: the name holds it, not a description
    // that a reader drops when the name already contains it.
    void everyDieIsHeardWithItsValue() {
        startPlaying("Ana");
        // Die k shows k, so five different values are on the table and a face that took its
        // neighbour's value would be noticed.
        m_dice.set({1, 2, 3, 4, 5});
        click(F2, "jogar");
        Window& f2 = m_game->windows.refer(F2);
        const std::array faces{"p1", "P2", "P3", "P4", "P5"};
        const std::array digits{"t1", "t2", "t3", "t4", "t5"};
        const QStringList named{"Dado 1: 1", "Dado 2: 2", "Dado 3: 3", "Dado 4: 4", "Dado 5: 5"};
        // Face and digit split the work: with k = 2 the picture P3 is named "Dado 3: 3" and has no
        // description, while the field t3 is named "Dado 3" and gives 3 as its value.
        for (int k = 0; k < 5; ++k) {
            QAccessibleInterface* face = accessible(f2.control(faces[k]));
            QCOMPARE(face->role(), QAccessible::Graphic);
            QCOMPARE(face->text(QAccessible::Name), named[k]);
            QCOMPARE(face->text(QAccessible::Description), QString());
            QAccessibleInterface* digit = accessible(f2.control(digits[k]));
            QCOMPARE(digit->text(QAccessible::Name), QString("Dado %1").arg(k + 1));
            QCOMPARE(digit->text(QAccessible::Value), QString::number(k + 1));
        }

        // After a reset the faces lose their value and go back to the bare "Dado 1" to "Dado 5".
        // The same f2 reference is used on, so the reset must keep the window object alive.
        click(F2, "creset");
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(accessible(f2.control(faces[k]))->text(QAccessible::Name),
                     QString("Dado %1").arg(k + 1));
        }
    }

    void statisticsAreHeardWithTheirLabels() {
        startPlaying("Ana");
        // Fifteen dice for three plays of five. Two of the three win, and 2 / 3 is 66.666… %,
        // heard as 66,67.
        m_dice.set({5, 1, 1, 1, 1, 6, 6, 6, 6, 6, 2, 5, 3, 3, 3});
        for (int i = 0; i < 3; ++i) {
            click(F2, "jogar");
        }
        click(F2, "cestatisticas");
        Window& f3 = m_game->windows.refer(F3);
        // QApplication::focusWidget() reports only a widget of the active window, so the focus is
        // set and compared once F3 is active.
        QVERIFY(QTest::qWaitForWindowActive(&f3));
        QWidget* ver = f3.control("Cverestatisticas");
        ver->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ver, Qt::Key_Space);
        QAccessibleInterface* said = notification(f3);
        QVERIFY(said != nullptr);
        QCOMPARE(said->text(QAccessible::Name),
                 QString("Nome do jogador: Ana. Nº de jogadas: 3. % de vitórias: 66,67."));
        QCOMPARE(QApplication::focusWidget(), ver);
    }

    // Past the plays the statistics count, the window shows and says why it has no figures.
    void statisticsPastWhatTheyCountSayWhy_data() {
        QTest::addColumn<int>("plays");
        QTest::addColumn<QString>("playsShown");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("heard");
        // In the two rows past the limit this sentence is both the text shown in llimite and the
        // whole of what is heard; 32767 is the last count with figures and 32768 the first
        // without.
        const QString why =
            "As estatísticas só contam até 32767 jogadas: carregue em «Reset» para recomeçar.";
        // One play in three is won: 10922 of 32767.
        QTest::newRow("32767")
            << 32767 << "32767"
            << "33,33"
            << ""
            << "Nome do jogador: Ana. Nº de jogadas: 32767. % de vitórias: 33,33.";
        QTest::newRow("32768") << 32768 << ""
                               << "" << why << why;
        QTest::newRow("40000") << 40000 << ""
                               << "" << why << why;
    }
    void statisticsPastWhatTheyCountSayWhy() {
        QFETCH(int, plays);
        QFETCH(QString, playsShown);
        QFETCH(QString, percentage);
        QFETCH(QString, reason);
        QFETCH(QString, heard);
        startPlaying("Ana");
        // Counts straight into the game's state instead of clicking thousands of times. For 32767
        // plays the loop runs 32766 times and wins at i = 0, 3, 6 and so on, 10922 times; the lost
        // play clicked below completes the total, and 10922 / 32767 gives 33,33.
        for (int i = 0; i < plays - 1; ++i) {
            m_game->estado.countPlay(i % 3 == 0);
        }
        m_dice.set({1, 2, 3, 4, 6});
        click(F2, "jogar"); // the last play, lost, writes both counts
        // The game window goes on counting past the limit of the statistics: 40000 plays still
        // read "40000" here.
        QCOMPARE(m_game->windows.refer(F2).text("tnj"), QString::number(plays));
        click(F2, "cestatisticas");
        Window& f3 = m_game->windows.refer(F3);
        QVERIFY(QTest::qWaitForWindowActive(&f3));
        click(F3, "Cverestatisticas");

        QCOMPARE(f3.text("Tenome"), QString("Ana"));
        QCOMPARE(f3.text("tjogadas"), playsShown);
        QCOMPARE(f3.text("pv"), percentage);
        QCOMPARE(f3.text("llimite"), reason);
        // The label has to be visible in every row, also for 32767, where its text is empty.
        const QWidget* reasonLabel = f3.control("llimite");
        QVERIFY(reasonLabel != nullptr && reasonLabel->isVisible());
        QAccessibleInterface* said = notification(f3);
        QVERIFY(said != nullptr);
        QCOMPARE(said->text(QAccessible::Name), heard);

        // The next play empties the figures, or the reason, until they are asked for again.
        click(F2, "jogar");
        // F3 stays open during that play and is read again through the same reference. The
        // player's name is not in this list, since only the two figures and the reason have to go.
        for (const char* emptied : {"tjogadas", "pv", "llimite"}) {
            QCOMPARE(f3.text(emptied), QString());
        }
    }

    // Readers cut a text into runs of like attributes: one run covers it all.
    void fieldsAreReadOnceAndWhole_data() {
        // The lengths 3, 1, 5 and 0 matter more than the words. The empty row skips the
        // per-character loop and ends with no selection at all.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << "Tenome"
                              << "Ana";
        QTest::newRow("one digit") << "tjogadas"
                                   << "3";
        QTest::newRow("percentage") << "pv"
                                    << "66,67";
        QTest::newRow("empty") << "pv"
                               << "";
    }
    void fieldsAreReadOnceAndWhole() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        // No play is needed here: F3 is opened directly and the test writes the field's text
        // itself.
        m_game->windows.show(F3);
        Window& f3 = m_game->windows.refer(F3);
        QVERIFY(QTest::qWaitForWindowActive(&f3));
        // The temporary byte array behind constData() lives until the end of this statement, so
        // the name is valid for the call but must not be kept in a variable.
        auto* edit = find<QLineEdit>(f3, field.toLatin1().constData());
        edit->setText(text);
        QAccessibleInterface* read = accessible(edit);
        QCOMPARE(read->role(), QAccessible::EditableText);
        QVERIFY(read->state().readOnly);
        QCOMPARE(read->text(QAccessible::Value), text);
        QAccessibleTextInterface* characters = read->textInterface();
        QVERIFY(characters != nullptr);
        QCOMPARE(characters->characterCount(), text.size());
        QCOMPARE(characters->text(0, static_cast<int>(text.size())), text);
        for (int offset = 0; offset < text.size(); ++offset) {
            // Both start at -1, which is no valid answer, so attributes() has to write them. For
            // "66,67" each offset from 0 to 4 must report the same run, 0 to 5.
            int start = -1;
            int end = -1;
            characters->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, text.size());
            // Character rectangles are in screen coordinates, hence the field's own rectangle is
            // mapped to global before comparing. The centre of each must lead back to the same
            // offset, so position and offset agree both ways.
            const QRect character = characters->characterRect(offset);
            QVERIFY(QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(character));
            QCOMPARE(characters->offsetAtPoint(character.center()), offset);
        }

        // Tab still selects the whole field, once the focus is known.
        QWidget* before = edit->previousInFocusChain();
        // Starting from the field's predecessor in the focus chain makes one Tab land on the field
        // itself, so the selection comes from the key and not from a direct setFocus.
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit);
        // The selection can come a little after the focus, so this retries for up to five seconds.
        // An empty field passes at once.
        QTRY_COMPARE_WITH_TIMEOUT(edit->selectedText(), text, 5000);
        int start = -1;
        int end = -1;
        characters->selection(0, &start, &end);
        // An empty field has zero selections, so only the distance between start and end is
        // compared, not their values: 0 there, 5 for "66,67".
        QCOMPARE(characters->selectionCount(), text.isEmpty() ? 0 : 1);
        QCOMPARE(end - start, text.size());
    }

    // The lists hold object names in spoken order. In F2 each die's picture is followed at once by
    // its own digit field, so a reader hears p1 with t1, then P2 with t2.
    void controlsComeInReadingOrder_data() {
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("F1") << F1 << QStringList{"Picture1", "Command2", "C1", "Command1"};
        QTest::newRow("F2") << F2 << QStringList{"l1",       "p1",
                                                 "t1",       "P2",
                                                 "t2",       "P3",
                                                 "t3",       "P4",
                                                 "t4",       "P5",
                                                 "t5",       "d1",
                                                 "d2",       "d3",
                                                 "d4",       "d5",
                                                 "lgp",      "lv",
                                                 "tv",       "Picture1",
                                                 "Picture2", "lnj",
                                                 "tnj",      "jogar",
                                                 "creset",   "cestatisticas",
                                                 "sair"};
        QTest::newRow("F3") << F3 << QStringList{"le",     "Tenome", "Lnjogadas",        "tjogadas",
                                                 "Label1", "pv",     "Cverestatisticas", "llimite"};
        QTest::newRow("finstrucoes")
            << finstrucoes << QStringList{"Label1", "Label2", "Label7", "Label8", "Label3",
                                          "Label5", "Label6", "Label9", "Label4"};
        QTest::newRow("fautor") << fautor
                                << QStringList{"Label2", "Label4", "Label3", "Label5", "csair"};
    }
    void controlsComeInReadingOrder() {
        QFETCH(WindowId, id);
        QFETCH(QStringList, order);
        // childNames skips whatever is not visible, so the window has to be shown first.
        m_game->windows.show(id);
        Window& window = m_game->windows.refer(id);
        QCOMPARE(childNames(window), order);
        QAccessibleInterface* frame = accessible(&window);
        // Walks all children, hidden ones too, and checks that going down and back up agrees.
        // Comparing pointers works because Qt hands out the same cached interface for the same
        // widget.
        for (int i = 0; i < frame->childCount(); ++i) {
            QCOMPARE(frame->indexOfChild(frame->child(i)), i);
            QCOMPARE(frame->child(i)->parent(), frame);
        }
    }

    // A control that moves, hides or shows while its window is on screen takes its new place.
    void theReadingOrderFollowsControlsOnScreen() {
        m_game->windows.show(F3);
        Window& f3 = m_game->windows.refer(F3);
        QVERIFY(QTest::qWaitForWindowExposed(&f3));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(everyChildName(f3), (QStringList{"le", "Tenome", "Lnjogadas", "tjogadas", "Label1",
                                                  "pv", "Cverestatisticas", "llimite"}));
        QWidget* ver = f3.control("Cverestatisticas");
        // At height 0 of the window the button lies above everything else and must become the
        // first child, with the others keeping their order.
        ver->move(ver->x(), 0);
        QCOMPARE(everyChildName(f3), (QStringList{"Cverestatisticas", "le", "Tenome", "Lnjogadas",
                                                  "tjogadas", "Label1", "pv", "llimite"}));
        // A hidden control is not dropped from the children but goes to the end, behind llimite.
        f3.control("Tenome")->hide();
        QCOMPARE(everyChildName(f3), (QStringList{"Cverestatisticas", "le", "Lnjogadas", "tjogadas",
                                                  "Label1", "pv", "llimite", "Tenome"}));
        f3.control("Tenome")->show();
        // Tenome, shown again, returns to its place by position, while "le", now without height,
        // is treated like a hidden control and goes last in its turn.
        f3.control("le")->resize(f3.control("le")->width(), 0);
        QCOMPARE(everyChildName(f3), (QStringList{"Cverestatisticas", "Tenome", "Lnjogadas",
                                                  "tjogadas", "Label1", "pv", "llimite", "le"}));
    }

    // The action column holds the identifiers Qt itself returns for its predefined actions; the
    // other two columns are the translated texts expected for them.
    void qtsOwnActionTextsArePortuguese_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        using Action = QAccessibleActionInterface;
        QTest::newRow("press") << Action::pressAction() << "Premir"
                               << "Executa a ação";
        QTest::newRow("focus") << Action::setFocusAction() << "Dar o foco"
                               << "Dá o foco";
        QTest::newRow("increase") << Action::increaseAction() << "Aumentar"
                                  << "Aumenta o valor";
        QTest::newRow("decrease") << Action::decreaseAction() << "Diminuir"
                                  << "Diminui o valor";
        QTest::newRow("menu") << Action::showMenuAction() << "Mostrar menu"
                              << "Mostra o menu";
        QTest::newRow("toggle") << Action::toggleAction() << "Alternar"
                                << "Alterna o estado";
        QTest::newRow("left") << Action::scrollLeftAction() << "Deslocar para a esquerda"
                              << "Desloca para a esquerda";
        QTest::newRow("right") << Action::scrollRightAction() << "Deslocar para a direita"
                               << "Desloca para a direita";
        QTest::newRow("up") << Action::scrollUpAction() << "Deslocar para cima"
                            << "Desloca para cima";
        QTest::newRow("down") << Action::scrollDownAction() << "Deslocar para baixo"
                              << "Desloca para baixo";
        QTest::newRow("previous") << Action::previousPageAction() << "Página anterior"
                                  << "Recua uma página";
        QTest::newRow("next") << Action::nextPageAction() << "Página seguinte"
                              << "Avança para a página seguinte";
    }
    void qtsOwnActionTextsArePortuguese() {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // One ordinary button is asked about every action, scrolling and paging included: the
        // texts are looked up by action name, whether or not the button offers that action. They
        // depend on the translator set up in initTestCase.
        QAccessibleActionInterface* actions =
            accessible(m_game->windows.refer(F1).control("C1"))->actionInterface();
        QVERIFY(actions != nullptr);
        QCOMPARE(actions->localizedActionName(action), name);
        QCOMPARE(actions->localizedActionDescription(action), description);
    }

  private:
    // Uses existing() and not refer(), and insists that the window is on screen, so a test cannot
    // click in a window the player would not see. A failed check leaves only this helper: the test
    // is marked as failed, but its next line still runs.
    void click(WindowId id, const char* button) {
        Window* window = m_game->windows.existing(id);
        QVERIFY2(window && window->isVisible(), button);
        QTest::mouseClick(window->control(button), Qt::LeftButton);
    }
    // By keyboard, as a blind player would: Return, the name, Tab and Return.
    void startPlaying(const QString& name) {
        // Each step waits for the next window to be active, because focusWidget() may be null or
        // belong to the previous window until then. It relies on F1 opening with the focus on the
        // button that leads to the name window.
        QVERIFY(QTest::qWaitForWindowActive(&m_game->windows.refer(F1)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowActive(&m_game->windows.refer(Fnome)));
        QTest::keyClicks(QApplication::focusWidget(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowActive(&m_game->windows.refer(F2)));
    }

    QTranslator m_qtTexts;
    // These dice last only until a test first calls set. The inner braces are the vector, the
    // outer ones the call of the explicit constructor.
    ScriptedGenerator m_dice{{1, 2, 3, 4, 6}};
    // Declared after m_dice, so it is destroyed before the generator it draws from.
    std::unique_ptr<Game> m_game;
};

// In a program using Qt Widgets this macro creates a QApplication, which the cast in initTestCase
// counts on. The moc file is included because the Q_OBJECT class lives in this source file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
