#include "registry.h"

#include "window.h"

#include <QWindow>

#include <algorithm>

Registry::~Registry() {
    for (const auto& [id, slot] : m_windows) {
        delete slot.window.data();
    }
}

Window& Registry::refer(WindowId id) {
    Slot& slot = m_windows[id];
    if (slot.window.isNull()) {
        slot.window = new Window(definitionOf(id), m_early);
        slot.hiddenAt.reset();
        connect(slot.window, &Window::buttonClicked, this, &Registry::buttonClicked);
        connect(slot.window, &Window::closedByPlayer, this,
                [this, closed = slot.window.data()] { forget(closed); });
    }
    return *slot.window;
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
    const Slot& slot = m_windows[id];
    if (window.isHidden() && slot.hiddenAt && window.windowHandle() != nullptr) {
        window.windowHandle()->setPosition(*slot.hiddenAt);
    }
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void Registry::hide(WindowId id) {
    Window& window = refer(id);
    if (!window.isHidden()) {
        m_windows[id].hiddenAt = window.geometry().topLeft();
    }
    window.hide();
}

Window* Registry::existing(WindowId id) const {
    const auto found = m_windows.find(id);
    return found != m_windows.end() ? found->second.window.data() : nullptr;
}

void Registry::endProcess() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    for (const auto& [id, slot] : m_windows) {
        if (slot.window) {
            slot.window->hide();
        }
    }
    emit ended();
}

// A window the player closed is gone with its contents; when none is left on
// screen, nothing could end the process any more, so it ends.
void Registry::forget(const Window* closed) {
    const auto known =
        std::find_if(m_windows.begin(), m_windows.end(),
                     [closed](const auto& entry) { return entry.second.window == closed; });
    if (known == m_windows.end()) {
        return; // a late close from a window already forgotten
    }
    known->second.window = nullptr;
    const bool anyShown = std::any_of(m_windows.begin(), m_windows.end(), [](const auto& entry) {
        return entry.second.window && entry.second.window->isVisible();
    });
    if (!anyShown && !m_ended) {
        m_ended = true;
        emit ended();
    }
}
