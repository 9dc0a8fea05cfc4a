/*
 * Runs button handlers on the game and carries the play's texts and dice pictures to the controls
 * of F2 and F3. Each access goes through refer, which builds a missing window hidden, so a write
 * or read works after the player has closed it. Dice count from 1 here, the control arrays from 0.
 */
#include "game.h"
#include "controlnames.h"

#include "window.h"
#include "windowunits.h"

#include <QLocale>

#include <array>

namespace {

constexpr std::array digitFields{names::t1, names::t2, names::t3, names::t4, names::t5};
constexpr int faceCount = 6;

bool isDie(int die) {
    return die >= 1 && die <= static_cast<int>(digitFields.size());
}

} // namespace

// The screen keeps a reference to windows, so windows must stay declared before it.
Game::Game(Generator& dice)
    : generator(dice), windows(windowDefinitions()), screen(windows),
      decimalSeparator(QLocale::system().decimalPoint().toStdString()) {
    QObject::connect(&windows, &Registry::buttonClicked, &windows, [this](Handler handler) {
        // A click delivered after the process has ended is dropped.
        if (!windows.hasEnded()) {
            handler(*this);
        }
    });
}

void WindowScreen::setDigit(int die, const std::string& text) {
    if (isDie(die)) {
        m_windows.refer(F2).setText(digitFields[die - 1], QString::fromStdString(text));
    }
}

std::string WindowScreen::digit(int die) {
    return isDie(die) ? m_windows.refer(F2).text(digitFields[die - 1]).toStdString() : "";
}

// Faces count from 0, unlike dice: die 1 with face 5 fills p1 from Pd1 at index 5, while face 6 is
// ignored.
void WindowScreen::showFace(int die, int face) {
    if (isDie(die) && face >= 0 && face < faceCount) {
        m_windows.refer(F2).copyPicture(faceBoxes[die - 1], names::Pd1, face);
    }
}

void WindowScreen::setVerdict(const std::string& text) {
    m_windows.refer(F2).setText(names::lgp, QString::fromStdString(text));
}

void WindowScreen::setWins(const std::string& text) {
    m_windows.refer(F2).setText(names::tv, QString::fromStdString(text));
}

void WindowScreen::setPlays(const std::string& text) {
    m_windows.refer(F2).setText(names::tnj, QString::fromStdString(text));
}

std::string WindowScreen::plays() {
    return m_windows.refer(F2).text(names::tnj).toStdString();
}

void WindowScreen::clearFigures() {
    for (const char* figure : {names::tjogadas, names::pv, names::llimite}) {
        m_windows.refer(F3).setText(figure, {});
    }
}
