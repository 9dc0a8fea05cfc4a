// A player who clicks, types and closes at random, with a fixed seed: the game
// never breaks its own rules and never crashes.
#include "controlnames.h"
#include "game.h"
#include "label.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "scriptedgenerator.h"
#include "testing.h"
#include "textfield.h"

#include <QApplication>
#include <QLineEdit>

#include <memory>
#include <random>

namespace {

// The distribution includes both its ends, hence size() - 1. The list must not be empty: the
// subtraction would wrap round and the index run past the end, so act() checks its lists first.
template <typename T> T pick(std::mt19937& random, const std::vector<T>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

  private slots:
    void randomPlayKeepsEveryRule_data() {
        QTest::addColumn<unsigned>("seed");
        // Each seed is a row named after its number, so a run that fails can be repeated alone
        // with the same choices.
        for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
        }
    }
    void randomPlayKeepsEveryRule() {
        QFETCH(unsigned, seed);
        std::mt19937 random(seed);
        ScriptedGenerator dice({5, 1, 2, 6, 3, 4, 5, 5, 1, 2, 3});
        int games = 0;
        for (int step = 0; step < 3000; ++step) {
            // Replaced only at the start of a step, so brokenRule() still sees the state of a game
            // that has just ended.
            if (!m_game || m_game->windows.hasEnded()) {
                m_game = std::make_unique<Game>(dice);
                m_game->windows.show(F1);
                ++games;
            }
            QVERIFY2(act(random), "no window is on screen");
            const QString broken = brokenRule();
            QVERIFY2(broken.isEmpty(), qPrintable(broken));
        }
        QVERIFY(games > 1); // the process was ended, and started again
        // The member would otherwise outlive dice, the local generator its Game was built on.
        m_game.reset();
    }

  private:
    // One thing a player does in a window on screen; false where there is none.
    [[nodiscard]] bool act(std::mt19937& random) {
        std::vector<Window*> shown;
        for (const WindowDefinition* definition : windowDefinitions()) {
            // A window may not have been made yet, so the pointer is tested before its visibility.
            if (Window* window = existingWindow(*definition); window && window->isVisible()) {
                shown.push_back(window);
            }
        }
        if (shown.empty()) {
            return false;
        }
        Window* window = pick(random, shown);
        std::vector<QWidget*> controls;
        // Takes nested widgets too, but only those a player could reach: visible, enabled and able
        // to take the focus.
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->isVisible() && widget->isEnabled() &&
                widget->focusPolicy() != Qt::NoFocus) {
                controls.push_back(widget);
            }
        }
        // Out of ten equal chances, closing has one, typing two, a single key one and clicking
        // six. A choice that finds no control to act on still counts as a step and returns true.
        switch (std::uniform_int_distribution(0, 9)(random)) {
        case 0:
            window->close();
            return true;
        case 1:
        case 2:
            if (!controls.empty()) {
                QWidget* control = pick(random, controls);
                control->setFocus();
                // The empty text types nothing, so that choice only moves the focus.
                QTest::keyClicks(control, pick(random, std::vector<QString>{"", " ", "Ana", "7"}));
            }
            return true;
        case 3:
            if (QWidget* focus = window->focusWidget()) {
                QTest::keyClick(focus,
                                pick(random, std::vector{Qt::Key_Tab, Qt::Key_Return, Qt::Key_Space,
                                                         Qt::Key_Escape, Qt::Key_Backspace}));
            }
            return true;
        default:
            if (!controls.empty()) {
                QTest::mouseClick(pick(random, controls), Qt::LeftButton);
            }
        }
        return true;
    }

    // The rule the game breaks now, in words; empty while it keeps them all.
    QString brokenRule() const {
        const EstadoJogo& estado = m_game->estado;
        // Wins can never be negative or outnumber the plays: 3 wins in 2 plays would be reported.
        if (estado.nvitorias() < 0 || estado.nvitorias() > estado.njogadas()) {
            return QString("%1 wins in %2 plays").arg(estado.nvitorias()).arg(estado.njogadas());
        }
        // The count on screen is compared only where F2 exists and shows one; an empty field
        // breaks no rule.
        if (Window* f2 = existingWindow(F2)) {
            const QString plays = f2->text(names::tnj);
            if (!plays.isEmpty() && plays != QString::number(estado.njogadas())) {
                return QString("tnj shows %1 of %2 plays").arg(plays).arg(estado.njogadas());
            }
        }
        QStringList shown; // never two of one window
        // Goes through the application's own list of top-level widgets, as a second copy of a
        // window might not be found by way of its definition.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<Window*>(widget) != nullptr && widget->isVisible()) {
                if (shown.contains(widget->objectName())) {
                    return "two of " + widget->objectName();
                }
                shown.append(widget->objectName());
            }
        }
        return {};
    }

    std::unique_ptr<Game> m_game;
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
