#ifndef GAME_H
#define GAME_H

#include "controlnames.h"
#include "definition.h"
#include "estadojogo.h"
#include "gamescreen.h"
#include "registry.h"
#include "windowunits.h"

#include <array>
#include <string>

class Generator;

// The game window's boxes that show the dice, die 1 first.
inline constexpr std::array faceBoxes{names::p1, names::P2, names::P3, names::P4, names::P5};

// The play's view of the game and statistics windows, always through the
// registry, so a window the player closed comes back hidden and fresh.
class WindowScreen final : public GameScreen {
  public:
    explicit WindowScreen(Registry& windows) : m_windows(windows) {}

    void setDigit(int die, const std::string& text) override;
    std::string digit(int die) override;
    void showFace(int die, int face) override;
    void setVerdict(const std::string& text) override;
    void setWins(const std::string& text) override;
    void setPlays(const std::string& text) override;
    std::string plays() override;
    void clearFigures() override;

  private:
    Registry& m_windows;
};

// Everything a handler works with: the windows, the game state and the dice. A
// button's handler runs when the button is clicked, unless the process has ended.
class Game : public HandlerContext {
  public:
    explicit Game(Generator& generator);

    // The game that a handler of its windows' buttons is run on.
    static Game& of(HandlerContext& context) { return static_cast<Game&>(context); }

    EstadoJogo estado;
    Generator& generator;
    Registry windows;
    WindowScreen screen;
    std::string decimalSeparator; // the user's locale's
};

#endif
