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
        m_shownBefore[slot(id)] = false;
        connect(window, &Window::closedByPlayer, this,
                [this, closed = window.data()] { forget(closed); });
    }
    return *window;
}

// Only the first show leaves the place to the system; after that the window
// manager is told the place explicitly, as it may place a mapped window anew.
void Registry::show(WindowId id) {
    if (m_ended) {
        return;
    }
    Window& window = refer(id);
    if (window.isHidden() && m_shownBefore[slot(id)] && window.windowHandle() != nullptr) {
        window.windowHandle()->setPosition(window.geometry().topLeft());
    }
    m_shownBefore[slot(id)] = true;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void Registry::hide(WindowId id) {
    refer(id).hide();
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
