// What a screen reader finds in the windows, played by keyboard with known dice.
#include "application.h"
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
#include <QTranslator>

#include <memory>

// Lets the data slots below add window definitions as a test column and the tests fetch them.
Q_DECLARE_METATYPE(const WindowDefinition*)
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// Qt makes the interface on first request, then keeps and owns it, so no caller here deletes one.
QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// What the game has a screen reader say at once: an announcement from a window.
struct Said {
    // The object that the announcement was raised on. It is compared by address in heard() and not
    // used otherwise.
    QObject* window;
    QString text;
    QAccessible::AnnouncementPoliteness politeness;
};

// Hears, while it lives, every announcement as it goes to the game's own update handler,
// which Qt calls from 6.8 on with no reader on the bus too (below 6.8 it calls none there, as
// on the offscreen platform).
class Listener {
  public:
    // The listener is set before the handler goes in, since listen() uses it without a check. The
    // handler that was there is kept, to be called from listen() and put back at the end.
    Listener() {
        s_listener = this;
        s_game = QAccessible::installUpdateHandler(listen);
    }
    // The reverse order: the old handler returns first, so no event can reach listen() once the
    // listener is null.
    ~Listener() {
        QAccessible::installUpdateHandler(s_game);
        s_listener = nullptr;
    }
    // The handler and both static pointers serve one listener at a time. A copy that ended would
    // take the handler away from the one still listening.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    const QList<Said>& said() const { return m_said; }

  private:
    // Qt takes a plain function pointer here, with no room for an object, so this is static and
    // finds its listener through s_listener.
    static void listen(QAccessibleEvent* event) {
        if (event->type() == QAccessible::Announcement) {
            // The type checked above makes this cast valid. The message is copied, because the
            // event need not outlast the call.
            const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
            s_listener->m_said.append(
                {event->object(), announcement->message(), announcement->politeness()});
        }
        // The event is passed on, so that the game behaves as it does unheard. With no earlier
        // handler it is just recorded.
        if (s_game != nullptr) {
            s_game(event);
            QAccessible::installUpdateHandler(listen); // the game's handler puts itself back
        }
    }

    static inline Listener* s_listener = nullptr;
    static inline QAccessible::UpdateHandler s_game = nullptr;
    QList<Said> m_said;
};

// What the game has had said in the window, each assertive, interrupting what the reader
// was saying; a polite one shows as such.
QStringList heard(const Listener& listener, const Window& window) {
    QStringList texts;
    for (const Said& said : listener.said()) {
        // What other windows say is left out, so a test on one window is not upset by another.
        if (said.window == &window) {
            const bool assertive =
                said.politeness == QAccessible::AnnouncementPoliteness::Assertive;
            texts.append(assertive ? said.text : "(polite) " + said.text);
        }
    }
    return texts;
}
#else
// The notification a window shows, or null.
QAccessibleInterface* notification(Window& window) {
    // Looks through the window's direct children by role, and takes the first that fits.
    QAccessibleInterface* frame = accessible(&window);
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface* child = frame->child(i);
        if (child->role() == QAccessible::Notification) {
            return child;
        }
    }
    return nullptr;
}

// What the window's notification says while it shows: a reader speaks it as it shows.
QStringList heard(Window& window) {
    QAccessibleInterface* shown = notification(window);
    // A notification can be among the children while hidden. It then has nothing to say, so its
    // state is asked as well as its presence.
    if (shown == nullptr || shown->state().invisible) {
        return {};
    }
    // One text at most: unlike the listener's list, this does not grow from play to play, and the
    // tests expect a single text where they use it.
    return {shown->text(QAccessible::Name)};
}
#endif

QStringList childNames(Window& window) {
    QStringList names;
    QAccessibleInterface* frame = accessible(&window);
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface* child = frame->child(i);
        // Counts on every child of the frame standing for a widget.
        auto* widget = static_cast<QWidget*>(child->object());
        // Leaves out what is hidden or has no area. A widget counts as visible once its window is
        // shown, so the caller shows the window first.
        if (widget->isVisible() && !widget->size().isEmpty()) {
            names.append(widget->objectName());
        }
    }
    return names;
}

// Every control of the window in the order a reader meets them, hidden ones included.
QStringList everyChildName(Window& window) {
    QStringList names;
    QAccessibleInterface* frame = accessible(&window);
    for (int i = 0; i < frame->childCount(); ++i) {
        names.append(frame->child(i)->object()->objectName());
    }
    return names;
}

// An action a reader offers on a control, by its name in Qt.
struct OfferedAction {
    // Belongs to the interface of the control, so the list may be used as long as the game's
    // windows live.
    QAccessibleActionInterface* offered;
    // The window's and the control's names, to tell in a failure message which control is meant.
    QString where;
    QString name;
};

// Every action offered by the interface and those below it.
void collectActions(QAccessibleInterface* interface, QList<OfferedAction>* actions) {
    // A control without actions gives null here and adds nothing, but those below it are still
    // visited.
    if (QAccessibleActionInterface* offered = interface->actionInterface()) {
        const auto* widget = qobject_cast<const QWidget*>(interface->object());
        const QString where = widget != nullptr
                                  ? widget->window()->objectName() + " " + widget->objectName()
                                  : QString();
        // One entry for each action, so a control that can be both pressed and focused appears
        // twice.
        for (const QString& name : offered->actionNames()) {
            actions->append({offered, where, name});
        }
    }
    for (int i = 0; i < interface->childCount(); ++i) {
        collectActions(interface->child(i), actions);
    }
}

// What a reader says of an action: its name and what it does.
struct Spoken {
    QString name;
    QString description;
};

// The texts are looked up during the call, with the translators installed at that moment. The same
// actions asked twice can thus give two languages, in the same order, ready to be compared one by
// one.
QList<Spoken> spoken(const QList<OfferedAction>& actions) {
    QList<Spoken> texts;
    for (const OfferedAction& action : actions) {
        texts.append({action.offered->localizedActionName(action.name),
                      action.offered->localizedActionDescription(action.name)});
    }
    return texts;
}

// Gives every text as Qt writes it, in English, ahead of the catalogues installed before it.
class AsWritten : public QTranslator {
  public:
    // A translator with no catalogue loaded calls itself empty. This one has none and still
    // answers for every text.
    bool isEmpty() const override { return false; }
    // Qt asks the translator installed last first and stops at the first answer that is not null,
    // so the source text given back here hides every catalogue.
    QString translate(const char*, const char* source, const char*, int) const override {
        return QString::fromUtf8(source);
    }
};

} // namespace

// Each test gets a new game with its first window open and works it mainly through key presses,
// then compares what Qt's accessibility interfaces report. The dice are shared between the tests
// and keep their last values, so a test that depends on a throw sets its own first.
class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once, before the first test, since translations belong to the whole program and not to
    // one game.
    void initTestCase() { prepareApplication(*qobject_cast<QApplication*>(qApp), m_qtTexts); }
    void init() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // In place before the game is made, so that nothing said from its first window on is
        // missed.
        m_listener = std::make_unique<Listener>();
#endif
        m_game = std::make_unique<Game>(m_dice);
        // Fixed here, so that the percentages read the same whatever the machine's language
        // settings.
        m_game->decimalSeparator = ",";
        m_game->windows.show(F1);
    }
    void cleanup() {
        // The game goes before the listener, so that anything said while its windows close still
        // finds one.
        m_game.reset();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        m_listener.reset();
#endif
    }

    // The three rows also cover the three keys that have to press the button: Space, Return and
    // the Enter of the number pad.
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
        QVERIFY(startPlaying("Ana"));
        Window& f2 = m_game->windows.refer(F2);
        QWidget* jogar = f2.control(names::jogar);
        jogar->setFocus(Qt::TabFocusReason);
        // Nothing may be said on arriving in the window, or the texts counted below would be off.
        QCOMPARE(heardIn(f2), QStringList());

        // A play draws five dice and this list has five, so the second play throws the same ones.
        m_dice.set({dice[0], dice[1], dice[2], dice[3], dice[4]});
        for (int play = 1; play <= 2; ++play) { // the same dice again are heard again
            QTest::keyClick(jogar, Qt::Key(key));
            // The count shows that each key press made exactly one play.
            QCOMPARE(f2.text(names::tnj), QString::number(play));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            // The list holds the text as many times as there were plays: one announcement after
            // the first, two after the second.
            QCOMPARE(heardIn(f2), QStringList(play, heard));
#else
            QCOMPARE(heardIn(f2), QStringList{heard});
#endif
            // The focus has to stay on the button, so that the player can go on pressing the same
            // key.
            QCOMPARE(QApplication::focusWidget(), jogar);
        }
    }

    // The name window comes back with the focus on "OK!", where the name was given.
    void resetIsHeardWhenTheNameWindowTakesTheFocus() {
        QVERIFY(startPlaying("Ana"));
        // A 5 without a 6 wins, so both counts stand at 1 and Reset has something to bring back to
        // 0.
        m_dice.set({5, 1, 1, 1, 1});
        Window& f2 = m_game->windows.refer(F2);
        QTest::keyClick(f2.control(names::jogar), Qt::Key_Space);
        const QStringList play{"Ganhou esta jogada! Dados: 5, 1, 1, 1, 1"};
        QCOMPARE(heardIn(f2), play);
        QTest::keyClick(f2.control(names::creset), Qt::Key_Space);
        Window& fnome = m_game->windows.refer(Fnome);
        QWidget* ok = fnome.control(names::Cok);
        // The news of the reset is in the description of the button that takes the focus, where a
        // reader picks it up with the button's name.
        QCOMPARE(accessible(ok)->text(QAccessible::Description),
                 QString("Nº de jogadas: 0. Nº de vitórias: 0."));
        QVERIFY(QTest::qWaitForWindowActive(&fnome));
        QCOMPARE(QApplication::focusWidget(), ok);

        // Going back one step leads from "OK!" to the name field. Losing the focus empties the
        // description, so that returning to the button does not tell of the reset again.
        QTest::keyClick(ok, Qt::Key_Backtab); // heard once: gone with the focus
        QCOMPARE(QApplication::focusWidget(), fnome.control(names::Tnome));
        QCOMPARE(accessible(ok)->text(QAccessible::Description), QString());

        // The game window comes back without its last play said again.
        QTest::keyClicks(QApplication::focusWidget(), "Rui");
        // Tab leads on from the name field to "OK!", and Return presses it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowActive(&f2));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // The list still holds the one play from before.
        QCOMPARE(heardIn(f2), play);
        // This counts over all windows, so neither the reset nor the name window made an
        // announcement of its own.
        QCOMPARE(m_listener->said().size(), 1);
#else
        QCOMPARE(heardIn(f2), QStringList());
#endif
    }

    void warningsAreAlertsReadWholeAndTheOtherWindowsFrames_data() {
        QTest::addColumn<const WindowDefinition*>("id");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        // The texts expected as the window's first children, in order. The ordinary windows give
        // none, and for them the test checks role and name alone.
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Fnnome") << &Fnnome << QAccessible::AlertMessage << "ATENÇÃO!"
                                << QStringList{"O nome do jogador não foi inserido.",
                                               "Tem de inserir o nome do jogador para poder "
                                               "jogar!"};
        QTest::newRow("fproibido") << &fproibido << QAccessible::AlertMessage << "ATENÇÃO!"
                                   << QStringList{"Ainda não foi efectuada uma jogada!",
                                                  "Para consultar as estatísticas tem de "
                                                  "efectuar pelo menos uma jogada!"};
        QTest::newRow("F1") << &F1 << QAccessible::Window << "ZAMBELO" << QStringList{};
        QTest::newRow("Fnome") << &Fnome << QAccessible::Window << "ZAMBELO" << QStringList{};
        QTest::newRow("F2") << &F2 << QAccessible::Window << "ZAMBELO - Jogar" << QStringList{};
        QTest::newRow("F3") << &F3 << QAccessible::Window << "ZAMBELO - Estatísticas"
                            << QStringList{};
        QTest::newRow("finstrucoes") << &finstrucoes << QAccessible::Window
                                     << "ZAMBELO - Regras e Instruções" << QStringList{};
        QTest::newRow("fautor") << &fautor << QAccessible::Window << "ZAMBELO - Autor"
                                << QStringList{};
    }
    void warningsAreAlertsReadWholeAndTheOtherWindowsFrames() {
        QFETCH(const WindowDefinition*, id);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        m_game->windows.show(*id); // as readers meet it: Qt 6.11 names a window once it shows
        QAccessibleInterface* window = accessible(&m_game->windows.refer(*id));
        QCOMPARE(window->role(), role);
        QCOMPARE(window->text(QAccessible::Name), name);
        for (int i = 0; i < lines.size(); ++i) {
            // The line must be the child at that very place, so other controls may come only after
            // the warning's text.
            QCOMPARE(window->child(i)->role(), QAccessible::StaticText);
            QCOMPARE(window->child(i)->text(QAccessible::Name), lines[i]);
        }
    }

    // Die 3 showing 3 keeps its value: the name holds it, not a description
    // that a reader drops when the name already contains it.
    void everyDieIsHeardWithItsValue() {
        QVERIFY(startPlaying("Ana"));
        m_dice.set({1, 2, 3, 4, 5});
        QVERIFY(click(F2, names::jogar));
        Window& f2 = m_game->windows.refer(F2);
        // Both arrays run in the order of the dice, so that one index stands for the face and the
        // digit of the same die.
        const std::array faces{names::p1, names::P2, names::P3, names::P4, names::P5};
        const std::array digits{names::t1, names::t2, names::t3, names::t4, names::t5};
        const QStringList named{"Dado 1: 1", "Dado 2: 2", "Dado 3: 3", "Dado 4: 4", "Dado 5: 5"};
        for (int k = 0; k < 5; ++k) {
            QAccessibleInterface* face = accessible(f2.control(faces[k]));
            QCOMPARE(face->role(), QAccessible::Graphic);
            QCOMPARE(face->text(QAccessible::Name), named[k]);
            // The value must not be in the description as well, or a reader could say it twice.
            QCOMPARE(face->text(QAccessible::Description), QString());
            QAccessibleInterface* digit = accessible(f2.control(digits[k]));
            // A digit field is named after its die alone, as its text is already read as the
            // field's value.
            QCOMPARE(digit->text(QAccessible::Name), QString("Dado %1").arg(k + 1));
            QCOMPARE(digit->text(QAccessible::Value), QString::number(k + 1));
        }

        QVERIFY(click(F2, names::creset));
        for (int k = 0; k < 5; ++k) {
            // After Reset the faces show no throw, so their names go back to the die alone.
            QCOMPARE(accessible(f2.control(faces[k]))->text(QAccessible::Name),
                     QString("Dado %1").arg(k + 1));
        }
    }

    void statisticsAreHeardWithTheirLabels() {
        QVERIFY(startPlaying("Ana"));
        // Three throws: 5 1 1 1 1 wins, five sixes lose, and 2 5 3 3 3 wins. Two of three plays
        // give 66,67.
        m_dice.set({5, 1, 1, 1, 1, 6, 6, 6, 6, 6, 2, 5, 3, 3, 3});
        for (int i = 0; i < 3; ++i) {
            QVERIFY(click(F2, names::jogar));
        }
        QVERIFY(click(F2, names::cestatisticas));
        Window& f3 = m_game->windows.refer(F3);
        // The key presses and the focus check below need the window to be the active one.
        QVERIFY(QTest::qWaitForWindowActive(&f3));
        QWidget* ver = f3.control(names::Cverestatisticas);
        ver->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ver, Qt::Key_Space);
        // Name, plays and percentage come as one announcement, so that none of them cuts off
        // another.
        QCOMPARE(heardIn(f3),
                 QStringList{"Nome do jogador: Ana. Nº de jogadas: 3. % de vitórias: 66,67."});
        QCOMPARE(QApplication::focusWidget(), ver);
    }

    // Past the plays the statistics count, the window shows and says why it has no figures.
    void statisticsPastWhatTheyCountSayWhy_data() {
        QTest::addColumn<int>("plays");
        // The figures and the reason exclude each other: a row expects either both figures or the
        // reason.
        QTest::addColumn<QString>("playsShown");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("heard");
        const QString why =
            "As estatísticas só contam até 32767 jogadas: carregue em «Reset» para recomeçar.";
        // One play in three is won: 10922 of 32767.
        QTest::newRow("32767")
            << 32767 << "32767"
            << "33,33"
            << ""
            << "Nome do jogador: Ana. Nº de jogadas: 32767. % de vitórias: 33,33.";
        // The first count past the limit: the figures give way to the reason, which is shown and
        // said in the same words.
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
        QVERIFY(startPlaying("Ana"));
        // Counting straight in the record is quicker than pressing the button each time. For 32767
        // plays this counts 32766, of which every third, 10922 in all, is won. For 40000 it makes
        // 13333 wins, still below the limit for wins.
        for (int i = 0; i < plays - 1; ++i) {
            m_game->estado.countPlay(i % 3 == 0);
        }
        m_dice.set({1, 2, 3, 4, 6});
        QVERIFY(click(F2, names::jogar)); // the last play, lost, writes both counts
        QCOMPARE(m_game->windows.refer(F2).text(names::tnj), QString::number(plays));
        QVERIFY(click(F2, names::cestatisticas));
        Window& f3 = m_game->windows.refer(F3);
        QVERIFY(QTest::qWaitForWindowActive(&f3));
        QVERIFY(click(F3, names::Cverestatisticas));

        QCOMPARE(f3.text(names::Tenome), QString("Ana"));
        QCOMPARE(f3.text(names::tjogadas), playsShown);
        QCOMPARE(f3.text(names::pv), percentage);
        QCOMPARE(f3.text(names::llimite), reason);
        const QWidget* reasonLabel = f3.control(names::llimite);
        QVERIFY(reasonLabel != nullptr);
        // An empty label that stayed visible would be met by a reader as a control without words.
        QCOMPARE(reasonLabel->isVisible(), !reason.isEmpty()); // off the reader's list if empty
        QCOMPARE(heardIn(f3), QStringList{heard});

        // The next play empties the figures, or the reason, until they are asked for again.
        QVERIFY(click(F2, names::jogar));
        for (const char* emptied : {names::tjogadas, names::pv, names::llimite}) {
            QCOMPARE(f3.text(emptied), QString());
        }
        // Asks for the label's own state, which does not depend on whether its window is on
        // screen.
        QVERIFY(reasonLabel->isHidden());
    }

    // Readers cut a text into runs of like attributes: one run covers it all.
    void fieldsAreReadOnceAndWhole_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << names::Tenome << "Ana";
        QTest::newRow("one digit") << names::tjogadas << "3";
        QTest::newRow("percentage") << names::pv << "66,67";
        // An empty field has no characters to go through, but its value, length and selection are
        // still checked.
        QTest::newRow("empty") << names::pv << "";
    }
    void fieldsAreReadOnceAndWhole() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        // The window is opened directly and its field filled by hand, so no play is needed.
        m_game->windows.show(F3);
        Window& f3 = m_game->windows.refer(F3);
        QVERIFY(QTest::qWaitForWindowActive(&f3));
        auto* edit = find<QLineEdit>(f3, field.toLatin1().constData());
        edit->setText(text);
        QAccessibleInterface* read = accessible(edit);
        QCOMPARE(read->role(), QAccessible::EditableText);
        // The player cannot change the field, and a reader has to be told so although its role is
        // that of editable text.
        QVERIFY(read->state().readOnly);
        QCOMPARE(read->text(QAccessible::Value), text);
        QAccessibleTextInterface* characters = read->textInterface();
        QVERIFY(characters != nullptr);
        QCOMPARE(characters->characterCount(), text.size());
        QCOMPARE(characters->text(0, static_cast<int>(text.size())), text);
        for (int offset = 0; offset < text.size(); ++offset) {
            // Starting from -1 makes the comparison fail if the call leaves the values untouched.
            int start = -1;
            int end = -1;
            characters->attributes(offset, &start, &end);
            // For "66,67" every offset from 0 to 4 has to report the same run, 0 to 5. A shorter
            // run would make a reader stop within the number.
            QCOMPARE(start, 0);
            QCOMPARE(end, text.size());
            // Character places are given on the screen, so the field's own corner is mapped there
            // before the two are compared.
            const QRect character = characters->characterRect(offset);
            QVERIFY(QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(character));
            // The way back: the middle of a character's place has to lead to the same character.
            QCOMPARE(characters->offsetAtPoint(character.center()), offset);
        }

        // Tab still selects the whole field, once the focus is known.
        QWidget* before = edit->previousInFocusChain();
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit);
        // The selection may come a moment after the focus, so it is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(edit->selectedText(), text, 5000);
        int start = -1;
        int end = -1;
        characters->selection(0, &start, &end);
        // An empty text cannot be selected. It reports no selection, and the difference of the
        // ends is 0 like its length.
        QCOMPARE(characters->selectionCount(), text.isEmpty() ? 0 : 1);
        QCOMPARE(end - start, text.size());
    }

    void controlsComeInReadingOrder_data() {
        QTest::addColumn<const WindowDefinition*>("id");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("F1") << &F1 << QStringList{"Picture1", "Command2", "C1", "Command1"};
        // Each die's face is followed by its own digit, so that a reader meets the two together.
        QTest::newRow("F2") << &F2 << QStringList{"l1",       "p1",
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
        // The label for the reason is not in this list, as it is hidden while there is none to
        // give.
        QTest::newRow("F3") << &F3 << QStringList{"le",     "Tenome", "Lnjogadas",       "tjogadas",
                                                  "Label1", "pv",     "Cverestatisticas"};
        QTest::newRow("finstrucoes")
            << &finstrucoes << QStringList{"Label1", "Label2", "Label7", "Label8", "Label3",
                                           "Label5", "Label6", "Label9", "Label4"};
        QTest::newRow("fautor") << &fautor
                                << QStringList{"Label2", "Label4", "Label3", "Label5", "csair"};
    }
    void controlsComeInReadingOrder() {
        QFETCH(const WindowDefinition*, id);
        QFETCH(QStringList, order);
        m_game->windows.show(*id);
        Window& window = m_game->windows.refer(*id);
        QCOMPARE(childNames(window), order);
        QAccessibleInterface* frame = accessible(&window);
        for (int i = 0; i < frame->childCount(); ++i) {
            // Readers move up and sideways too, so each child has to report the same place and the
            // same parent that it was reached by.
            QCOMPARE(frame->indexOfChild(frame->child(i)), i);
            QCOMPARE(frame->child(i)->parent(), frame);
        }
    }

    // A control that moves, hides or shows while its window is on screen takes its new place.
    void theReadingOrderFollowsControlsOnScreen() {
        m_game->windows.show(F3);
        Window& f3 = m_game->windows.refer(F3);
        QVERIFY(QTest::qWaitForWindowExposed(&f3));
        // The hidden llimite stands behind the controls that can be seen.
        QCOMPARE(everyChildName(f3), (QStringList{"le", "Tenome", "Lnjogadas", "tjogadas", "Label1",
                                                  "pv", "Cverestatisticas", "llimite"}));
        QWidget* ver = f3.control(names::Cverestatisticas);
        // Moved to the top edge, the button comes before everything below it.
        ver->move(ver->x(), 0);
        QCOMPARE(everyChildName(f3), (QStringList{"Cverestatisticas", "le", "Tenome", "Lnjogadas",
                                                  "tjogadas", "Label1", "pv", "llimite"}));
        f3.control(names::Tenome)->hide();
        // A hidden control is not dropped from the list but goes behind the shown ones, here ahead
        // of llimite.
        QCOMPARE(everyChildName(f3), (QStringList{"Cverestatisticas", "le", "Lnjogadas", "tjogadas",
                                                  "Label1", "pv", "Tenome", "llimite"}));
        f3.control(names::Tenome)->show();
        // A control without height counts as unseen though it was not hidden, so le goes to the
        // end while Tenome takes its place again.
        f3.control(names::le)->resize(f3.control(names::le)->width(), 0);
        QCOMPARE(everyChildName(f3), (QStringList{"Cverestatisticas", "Tenome", "Lnjogadas",
                                                  "tjogadas", "Label1", "pv", "le", "llimite"}));
    }

    // Every action a reader offers on any control of the game has its name and description
    // in Portuguese: none left as Qt writes it, in English.
    void everyActionOfEveryControlIsSpokenInPortuguese() {
        QList<OfferedAction> actions;
        for (const WindowDefinition* definition : windowDefinitions()) {
            // Windows that have not been shown are gone through as well.
            collectActions(accessible(&m_game->windows.refer(*definition)), &actions);
        }
        // With no actions found, the loop below would pass without checking anything.
        QVERIFY(!actions.isEmpty());
        const QList<Spoken> portuguese = spoken(actions);
        AsWritten asWritten;
        // Installed after the Portuguese texts have been read and removed once the English ones
        // are, so that it touches no other test.
        QCoreApplication::installTranslator(&asWritten);
        const QList<Spoken> english = spoken(actions);
        QCoreApplication::removeTranslator(&asWritten);
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const QString where = actions[i].where + " " + actions[i].name;
            // A text that equals its source has no translation. The source must also hold
            // something, since two empty texts would say nothing about the catalogue.
            QVERIFY2(!english[i].name.isEmpty() && portuguese[i].name != english[i].name,
                     qPrintable(where + ": " + portuguese[i].name));
            QVERIFY2(!english[i].description.isEmpty() &&
                         portuguese[i].description != english[i].description,
                     qPrintable(where + ": " + portuguese[i].description));
        }
    }

    // What a reader says of a push button's and a text field's actions, from the catalogue.
    void actionsAreSpokenAsWrittenHere_data() {
        QTest::addColumn<const WindowDefinition*>("id");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // Qt's own keys for the two actions. They stay the same in every language, while the
        // spoken names are looked up from them.
        const QString press = QAccessibleActionInterface::pressAction();
        const QString focus = QAccessibleActionInterface::setFocusAction();
        QTest::newRow("button, press") << &F1 << names::C1 << press << "Premir"
                                       << "Executa a ação";
        QTest::newRow("button, focus") << &F1 << names::C1 << focus << "Dar o foco"
                                       << "Dá o foco";
        QTest::newRow("field, focus") << &Fnome << names::Tnome << focus << "Dar o foco"
                                      << "Dá o foco";
    }
    void actionsAreSpokenAsWrittenHere() {
        QFETCH(const WindowDefinition*, id);
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // The control is reached without showing its window, as these texts do not depend on it
        // being on screen.
        QAccessibleActionInterface* actions =
            accessible(m_game->windows.refer(*id).control(qPrintable(control)))->actionInterface();
        QVERIFY(actions != nullptr);
        // Asking for the texts of an action that the control does not offer would prove nothing
        // about what is heard.
        QVERIFY(actions->actionNames().contains(action));
        QCOMPARE(actions->localizedActionName(action), name);
        QCOMPARE(actions->localizedActionDescription(action), description);
    }

  private:
    // What the game has had a screen reader say in the window, in order: from Qt 6.8 every
    // announcement, below it what its notification says now.
    QStringList heardIn(Window& window) const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        return heard(*m_listener, window);
#else
        return heard(window);
#endif
    }
    // By keyboard, as a blind player would: Return, the name, Tab and Return; whether the
    // game window came.
    [[nodiscard]] bool startPlaying(const QString& name) {
        // The key presses below go to whichever widget has the focus, so each window must be
        // active before it gets any. A failed wait is handed back as false, because QVERIFY in
        // here would leave just this function and let the test go on.
        if (!QTest::qWaitForWindowActive(&m_game->windows.refer(F1))) {
            return false;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (!QTest::qWaitForWindowActive(&m_game->windows.refer(Fnome))) {
            return false;
        }
        QTest::keyClicks(QApplication::focusWidget(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return QTest::qWaitForWindowActive(&m_game->windows.refer(F2));
    }

    // A member, because an installed translator has to live as long as its texts are asked for.
    QTranslator m_qtTexts;
    // The throw used when no test has set another: its 6 makes it a lost one. The game draws from
    // this very object, so set() works on a running game, and the generator has to outlive it.
    ScriptedGenerator m_dice{{1, 2, 3, 4, 6}};
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    std::unique_ptr<Listener> m_listener;
#endif
    // Declared last and so destroyed first, before the dice it draws from.
    std::unique_ptr<Game> m_game;
};

// Makes the QApplication that widgets need and runs every slot. The include after it brings in
// what moc generates for a Q_OBJECT class defined in a source file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
