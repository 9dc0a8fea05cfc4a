#include "registry.h"

#include "window.h"

#include <QWindow>

#include <algorithm>

namespace {

std::size_t slot(WindowId id) {
    return static_cast<std::size_t>(id);
}

} // namespace

Registry::Registry(Game& game) : m_game(game) {}

Registry::~Registry() {
    for (const auto& window : m_windows) {
        delete window.data();
    }
}

Window& Registry::refer(WindowId id) {
    auto& window = m_windows[slot(id)];
    if (window.isNull()) {
        window = new Window(definitionOf(id), m_game);
        m_hiddenAt[slot(id)].reset();
        connect(window, &Window::closedByPlayer, this,
                [this, closed = window.data()] { forget(closed); });
    }
    return *window;
}

// A window the game hid comes back where it was, told to the window manager,
// which may place a mapped window anew. The place is taken before hiding: a
// window manager that hands the unmapped window back to the root window may put
// it where its frame was (mutter does), and the window takes that as its place.
void Registry::show(WindowId id) {
    if (m_ended) {
        return;
    }
    Window& window = refer(id);
    const std::optional<QPoint>& place = m_hiddenAt[slot(id)];
    if (window.isHidden() && place && window.windowHandle() != nullptr) {
        window.windowHandle()->setPosition(*place);
    }
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void Registry::hide(WindowId id) {
    Window& window = refer(id);
    if (!window.isHidden()) {
        m_hiddenAt[slot(id)] = window.geometry().topLeft();
    }
    window.hide();
}

Window* Registry::existing(WindowId id) const {
    return m_windows[slot(id)].data();
}

void Registry::endProcess() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    for (const auto& window : m_windows) {
        if (window) {
            window->hide();
        }
    }
    emit ended();
}

// A window the player closed is gone with its contents; when none is left on
// screen, nothing could end the process any more, so it ends.
void Registry::forget(const Window* closed) {
    const auto known = std::find(m_windows.begin(), m_windows.end(), closed);
    if (known == m_windows.end()) {
        return; // a late close from a window already forgotten
    }
    *known = nullptr;
    const bool anyShown = std::any_of(m_windows.begin(), m_windows.end(), [](const auto& window) {
        return window && window->isVisible();
    });
    if (!anyShown && !m_ended) {
        m_ended = true;
        emit ended();
    }
}
