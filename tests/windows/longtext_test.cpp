/*
 * Drives the name field with names of some 100,000 code units through key presses, the clipboard
 * and the mouse, and checks that nothing is lost while the line edit itself holds fewer than 2,000
 * of them. Each row starts from a fresh Game with Fnome active and the field focused, which init()
 * sets up and cleanup() takes down. The tests compare wholeText() and wholeCursorPosition() with
 * values worked out from the name, while text() gives the part alone. The clipboard outlives a
 * row, so a test fills it before reading it.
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
#include <QClipboard>
#include <QTest>

#include <memory>

namespace {

// 100,000 code units of one script: each unit of it repeated.
QString repeated(const QString& unit) {
    // The length comes out at exactly 100,000 only for a unit whose size divides it, as the sizes
    // 2 and 4 used here do; a unit of 3 would end at 100,002 and upset the fixed positions the
    // tests expect.
    QString text;
    while (text.size() < 100000) {
        text += unit;
    }
    return text;
}

QString lettersInWords() {
    // Every seventh unit is a space and the others follow the alphabet by position, so the text
    // begins "abcdef hijklm opqrst". The pattern repeats only after 182 units, so a piece lost or
    // put back in the wrong place nearly always shows in a comparison.
    QString text;
    for (int i = 0; i < 100000; ++i) {
        text += i % 7 == 6 ? QChar(u' ') : QChar(u'a' + i % 26);
    }
    return text;
}

} // namespace

// A name far longer than the part of it that the name field's line edit holds, typed,
// edited and accepted as a player would.
class LongTextTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { installAccessibility(); }
    void init() {
        m_game = std::make_unique<Game>(m_dice);
        m_game->windows.show(Fnome);
        // Waits because a window becomes active some time after show(), and the field can take the
        // keyboard focus only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&m_game->windows.refer(Fnome)));
        // Looked up again for each row, since each row has a Game of its own.
        m_field = find<TextField>(m_game->windows.refer(Fnome), names::Tnome);
        m_field->setFocus();
    }
    void cleanup() { m_game.reset(); }

    // One name in each script, with its cluster in code units: the caret moves by clusters,
    // and the part is cut between them.
    void aPastedNameIsKeptWholeThroughEditsAndAccepted_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("cluster");
        // The cluster is how many code units one press of an arrow key passes: 1 for a plain
        // letter, 2 for a letter with its combining accent or for a surrogate pair, 4 for a flag
        // made of two such pairs.
        QTest::addRow("latin") << lettersInWords() << 1;
        QTest::addRow("arabic") << repeated(QString::fromUtf8("بيت ")) << 1;
        QTest::addRow("combining marks") << repeated(QString::fromUtf8("e\u0301")) << 2;
        QTest::addRow("emoji") << repeated(QString::fromUtf8("\U0001F3B2")) << 2;
        QTest::addRow("flags") << repeated(QString::fromUtf8("\U0001F1F5\U0001F1F9")) << 4;
    }
    void aPastedNameIsKeptWholeThroughEditsAndAccepted() {
        QFETCH(QString, name);
        QFETCH(int, cluster);
        QApplication::clipboard()->setText(name);
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        // The caret stands after the pasted text, counted in the whole name, although the line
        // edit holds only the part checked next.
        QCOMPARE(m_field->wholeCursorPosition(), 100000);
        QVERIFY(m_field->text().size() < 2000);
        QTest::keyClicks(m_field, "Zz");
        QTest::keyClick(m_field, Qt::Key_Home);
        QCOMPARE(m_field->wholeCursorPosition(), 0);
        // Besides shifting the name by one, this letter makes the Arabic row begin with a
        // left-to-right letter, so Right moves forward in every row.
        QTest::keyClick(m_field, Qt::Key_A);
        // Across the part's far edge, a cluster at a time.
        for (int i = 0; i < 400; ++i) {
            QTest::keyClick(m_field, Qt::Key_Right);
        }
        // The 1 is the typed "a": the flags row, for example, ends at 1 + 400 * 4 = 1601.
        QCOMPARE(m_field->wholeCursorPosition(), 1 + 400 * cluster);
        QTest::keyClick(m_field, Qt::Key_B);
        QTest::keyClick(m_field, Qt::Key_End);
        // 100,000 pasted units, "Zz", "a" and "b" make 100,004.
        QCOMPARE(m_field->wholeCursorPosition(), 100004);
        QTest::keyClick(m_field, Qt::Key_Left);
        QTest::keyClick(m_field, Qt::Key_C);
        // The "b" went in after 400 clusters of the name, and the "c" one step before the end,
        // between "Z" and "z".
        const QString typed =
            u'a' + name.left(400 * cluster) + u'b' + name.mid(400 * cluster) + "Zcz";
        QCOMPARE(m_field->wholeText().size(), 100005);
        QCOMPARE(m_field->wholeText(), typed);

        // A screen reader must be given the whole name and the caret's place in it, not those of
        // the part. The caret is at 100,004 because the "c" was typed before the last letter.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_field);
        QCOMPARE(accessible->textInterface()->characterCount(), 100005);
        QCOMPARE(accessible->textInterface()->cursorPosition(), 100004);
        QCOMPARE(accessible->textInterface()->text(0, 100005), typed);
        QCOMPARE(accessible->text(QAccessible::Value), typed);

        // Select all, copy, delete, paste back.
        QTest::keyClick(m_field, Qt::Key_A, Qt::ControlModifier);
        // Starting from -1, a selection() that leaves these untouched fails the checks below.
        int start = -1;
        int end = -1;
        accessible->textInterface()->selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 100005);
        // Emptied so that the text read next can only have come from Ctrl+C.
        QApplication::clipboard()->clear();
        QTest::keyClick(m_field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), typed);
        QTest::keyClick(m_field, Qt::Key_Delete);
        QCOMPARE(m_field->wholeText(), QString());
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_field->wholeText(), typed);

        // Accepting hands the name to the game's state and to F3. It must still be whole there
        // after a play and after the statistics have been asked for, both as text and for a screen
        // reader.
        QTest::mouseClick(m_game->windows.refer(Fnome).control(names::Cok), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(m_game->estado.nomejogador()), typed);
        QCOMPARE(m_game->windows.refer(F3).text(names::Tenome), typed);
        Window& f2 = m_game->windows.refer(F2);
        QTest::mouseClick(f2.control(names::jogar), Qt::LeftButton);
        QTest::mouseClick(f2.control(names::cestatisticas), Qt::LeftButton);
        Window& f3 = m_game->windows.refer(F3);
        QTest::mouseClick(f3.control(names::Cverestatisticas), Qt::LeftButton);
        QCOMPARE(f3.text(names::Tenome), typed);
        QCOMPARE(QAccessible::queryAccessibleInterface(f3.control(names::Tenome))
                     ->textInterface()
                     ->characterCount(),
                 100005);
    }

    // Deleting and selecting from a caret near where the part was cut.
    void editsNearTheEdgesOfThePart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Each expected text is cut from the name by hand: 300 presses remove 300 units of the
        // Latin text, but 600 of the emoji, whose clusters have two, hence 49,400 and 50,600. The
        // caret's 50,000 is even, so it never starts inside a pair.
        QTest::addColumn<QString>("expected");
        const QString latin = lettersInWords();
        const QString emoji = repeated(QString::fromUtf8("\U0001F3B2"));
        // The caret at 50,000, each key pressed 300 times.
        QTest::addRow("latin backspace") << latin << Qt::Key_Backspace << Qt::KeyboardModifiers()
                                         << latin.left(49700) + latin.mid(50000);
        QTest::addRow("latin delete") << latin << Qt::Key_Delete << Qt::KeyboardModifiers()
                                      << latin.left(50000) + latin.mid(50300);
        QTest::addRow("emoji backspace") << emoji << Qt::Key_Backspace << Qt::KeyboardModifiers()
                                         << emoji.left(49400) + emoji.mid(50000);
        QTest::addRow("emoji delete") << emoji << Qt::Key_Delete << Qt::KeyboardModifiers()
                                      << emoji.left(50000) + emoji.mid(50600);
        // Selected across the edge, then typed over.
        QTest::addRow("latin selected left")
            << latin << Qt::Key_Left << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << latin.left(49700) + u'x' + latin.mid(50000);
        QTest::addRow("emoji selected right")
            << emoji << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << emoji.left(50000) + u'x' + emoji.mid(50600);
        QTest::addRow("selected to the start")
            << latin << Qt::Key_Home << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << u'x' + latin.mid(50000);
        QTest::addRow("selected to the end")
            << emoji << Qt::Key_End << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << emoji.left(50000) + u'x';
    }
    void editsNearTheEdgesOfThePart() {
        QFETCH(QString, name);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, expected);
        m_game->windows.refer(Fnome).setText(names::Tnome, name);
        m_field->setWholeCursorPosition(50000);
        QCOMPARE(m_field->wholeCursorPosition(), 50000);
        // Home and End reach their goal with one press; the other keys move or delete one cluster
        // at a time and need many to get past the edge.
        const int presses = key == Qt::Key_Home || key == Qt::Key_End ? 1 : 300;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(m_field, key, modifiers);
        }
        // The rows with Shift have only selected so far; the letter must replace the whole
        // selection, including what lies outside the part.
        if (modifiers & Qt::ShiftModifier) {
            QTest::keyClick(m_field, Qt::Key_X);
        }
        QCOMPARE(m_field->wholeText(), expected);
        QVERIFY(m_field->text().size() < 2000);
    }

    // The arrow keys move the caret as the whole text's direction has it, forward in a text
    // whose first letter reads left to right, back in one whose first letter reads right to
    // left, wherever the part that the line edit holds begins; and a short name typed over a
    // long one takes its own direction.
    void theArrowKeysFollowTheWholeTextsDirection_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed"); // over the whole name, where there is any
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("expected");
        const QString arabic = repeated(QString::fromUtf8("بيت "));
        const QString latin = lettersInWords();
        // Around the caret there is only text of the other script, so a part that took its
        // direction from its own letters would send the caret the wrong way: 50,001 + 300 forward
        // here, 50,003 - 300 back in the next row.
        QTest::addRow("latin first, arabic after")
            << u'a' + arabic << QString() << 50001 << 300 << 50301;
        QTest::addRow("arabic first, latin after")
            << QString::fromUtf8("بيت") + latin << QString() << 50003 << 300 << 49703;
        QTest::addRow("short arabic after long latin")
            << latin << QString::fromUtf8("بيت") << 1 << 1 << 0;
        QTest::addRow("short latin after long arabic") << arabic << "abc" << 1 << 1 << 2;
    }
    void theArrowKeysFollowTheWholeTextsDirection() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(int, caret);
        QFETCH(int, presses);
        QFETCH(int, expected);
        m_game->windows.refer(Fnome).setText(names::Tnome, name);
        if (!typed.isEmpty()) {
            // Typing over a full selection leaves the short text alone in the field, so its own
            // first letter has to decide the direction from then on.
            QTest::keyClick(m_field, Qt::Key_A, Qt::ControlModifier);
            for (const QChar letter : typed) { // as the keyboard of its script types it
                // keyClick() takes a key or a Latin character; an Arabic letter has to be sent as
                // the text of the event, with no key named for it.
                QTest::sendKeyEvent(QTest::Click, m_field, Qt::Key_unknown, QString(letter),
                                    Qt::NoModifier);
            }
            QCOMPARE(m_field->wholeText(), typed);
        }
        m_field->setWholeCursorPosition(caret);
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(m_field, Qt::Key_Right);
        }
        QCOMPARE(m_field->wholeCursorPosition(), expected);
        // Moving the caret must leave the text as it was.
        QCOMPARE(m_game->windows.refer(Fnome).text(names::Tnome), typed.isEmpty() ? name : typed);
    }

    // Cut and paste of a selection larger than the part, from the menu's keys.
    void aSelectionBeyondThePartIsCutWhole() {
        const QString name = lettersInWords();
        m_game->windows.refer(Fnome).setText(names::Tnome, name);
        m_field->setWholeCursorPosition(1000);
        // Selects from 1,000 to the end, 99,000 units, far more than the line edit holds at once.
        QTest::keyClick(m_field, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(m_field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m_field->wholeText(), name.left(1000));
        QCOMPARE(QApplication::clipboard()->text(), name.mid(1000));
        QTest::keyClick(m_field, Qt::Key_Home);
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_field->wholeText(), name.mid(1000) + name.left(1000));
        // The caret follows the pasted 99,000 units, ahead of the 1,000 that had stayed.
        QCOMPARE(m_field->wholeCursorPosition(), 99000);
    }

  private:
    // Declared before m_game and so destroyed after it, since a Game goes on drawing from the
    // generator it was given.
    ScriptedGenerator m_dice{{1, 2, 3, 4, 6}};
    std::unique_ptr<Game> m_game;
    TextField* m_field = nullptr;
};

QTEST_MAIN(LongTextTest)
#include "longtext_test.moc"
