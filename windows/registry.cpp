#include "registry.h"

#include "window.h"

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
        connect(window, &Window::closedByPlayer, this, [this, id] { forget(id); });
    }
    return *window;
}

void Registry::show(WindowId id) {
    if (m_ended) {
        return;
    }
    Window& window = refer(id);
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
void Registry::forget(WindowId id) {
    m_windows[slot(id)] = nullptr;
    const bool anyShown = std::any_of(m_windows.begin(), m_windows.end(), [](const auto& window) {
        return window && window->isVisible();
    });
    if (!anyShown && !m_ended) {
        m_ended = true;
        emit ended();
    }
}
