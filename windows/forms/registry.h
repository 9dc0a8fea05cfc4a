#ifndef REGISTRY_H
#define REGISTRY_H

#include "definition.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <map>
#include <optional>

class Window;

// Where handlers name windows, by their stored definitions: each window exists at most once, is
// built from its definition on first reference, and is forgotten when the player closes it.
class Registry : public QObject {
    Q_OBJECT
  public:
    // The windows it builds are those of `windows`.
    explicit Registry(WindowDefinitions windows) : m_definitions(windows) {}
    ~Registry() override;

    // Creates the window, hidden, if it does not exist.
    Window& refer(const WindowDefinition& window);
    // Creates the window if needed, shows it modeless, raises and activates it;
    // a minimised window is restored, a hidden one comes back where it was.
    void show(const WindowDefinition& window);
    void hide(const WindowDefinition& window);
    // Every window vanishes at once; nothing more happens after.
    void endProcess();

    bool hasEnded() const { return m_ended; }

  signals:
    // A push button of one of the windows was clicked: its handler is to run.
    void buttonClicked(Handler handler);
    // The process ends: through endProcess(), or because the player closed the
    // last window on screen.
    void ended();

  private:
    void forget(const Window* closed);

    struct Slot {
        QPointer<Window> window;
        // Where the window's client area was when the program last hid it.
        std::optional<QPoint> hiddenAt;
    };

    WindowDefinitions m_definitions;
    std::map<const WindowDefinition*, Slot> m_windows;
    bool m_ended = false;
};

#endif
