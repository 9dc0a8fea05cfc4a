#include "registry.h"

#include "window.h"

#include <QWindow>

#include <algorithm>

Registry::~Registry() {
    for (const auto& [definition, slot] : m_windows) {
        delete slot.window.data();
    }
}

Window& Registry::refer(const WindowDefinition& window) {
    Slot& slot = m_windows[&window];
    if (slot.window.isNull()) {
        slot.window = new Window(window, m_definitions);
        slot.hiddenAt.reset();
        connect(slot.window, &Window::buttonClicked, this, &Registry::buttonClicked);
        connect(slot.window, &Window::closedByPlayer, this,
                [this, closed = slot.window.data()] { forget(closed); });
    }
    return *slot.window;
}

// A window the program hid comes back where it was, told to the window manager,
// which may place a mapped window anew. The place is taken before hiding: a
// window manager that hands the unmapped window back to the root window may put
// it where its frame was (mutter does), and the window takes that as its place.
void Registry::show(const WindowDefinition& window) {
    if (m_ended) {
        return;
    }
    Window& shown = refer(window);
    const Slot& slot = m_windows[&window];
    if (shown.isHidden() && slot.hiddenAt && shown.windowHandle() != nullptr) {
        shown.windowHandle()->setPosition(*slot.hiddenAt);
    }
    shown.setWindowState(shown.windowState() & ~Qt::WindowMinimized);
    shown.show();
    shown.raise();
    shown.activateWindow();
}

void Registry::hide(const WindowDefinition& window) {
    Window& hidden = refer(window);
    if (!hidden.isHidden()) {
        m_windows[&window].hiddenAt = hidden.geometry().topLeft();
    }
    hidden.hide();
}

void Registry::endProcess() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    for (const auto& [definition, slot] : m_windows) {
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
