#ifndef GAMESCREEN_H
#define GAMESCREEN_H

#include <string>

// What a play reads and writes on the game and statistics windows.
// Dice are numbered 1 to 5; faces 0 to 5 (face i shows i + 1 pips).
class GameScreen {
  public:
    virtual ~GameScreen() = default;

    virtual void setDigit(int die, const std::string& text) = 0;
    virtual std::string digit(int die) = 0;
    virtual void showFace(int die, int face) = 0;
    virtual void setVerdict(const std::string& text) = 0;
    virtual void setWins(const std::string& text) = 0;
    virtual void setPlays(const std::string& text) = 0;
    virtual std::string plays() = 0;
    // Empties the plays and percentage figures of the statistics window, and the reason
    // they are missing if it gives one.
    virtual void clearFigures() = 0;
};

#endif
