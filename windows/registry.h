#ifndef REGISTRY_H
#define REGISTRY_H

#include "definition.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <array>
#include <optional>

class Game;
class Window;

// Where handlers name windows: each exists at most once, is built from its
// definition on first reference, and is forgotten when the player closes it.
class Registry : public QObject {
    Q_OBJECT
  public:
    explicit Registry(Game& game);
    ~Registry() override;

    // Creates the window, hidden, if it does not exist.
    Window& refer(WindowId id);
    // Creates the window if needed, shows it modeless, raises and activates it;
    // a minimised window is restored, a hidden one comes back where it was.
    void show(WindowId id);
    void hide(WindowId id);
    // Every window vanishes at once; nothing more happens after.
    void endProcess();

    bool hasEnded() const { return m_ended; }
    // The window if it exists, without creating it.
    Window* existing(WindowId id) const;

  signals:
    // The process ends: through endProcess(), or because the player closed the
    // last window on screen.
    void ended();

  private:
    void forget(const Window* closed);

    Game& m_game;
    std::array<QPointer<Window>, windowCount> m_windows;
    // Where each window's client area was when the game last hid it.
    std::array<std::optional<QPoint>, windowCount> m_hiddenAt{};
    bool m_ended = false;
};

#endif
