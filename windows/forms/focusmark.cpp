/*
 * Keeps a ring round the focused control of one window. Focus changes, keyboard moves and the
 * move, resize, show and hide events of the watched controls all lead to follow(), which asks for
 * a repaint of the old and new places. paint() then works out the outline afresh from the current
 * focus, while m_drawn only remembers which area the ring was last given.
 */
#include "focusmark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace {

// The topmost visible control stacked above `control` that covers it whole, or
// `control` itself.
QWidget* controlOver(QWidget* control) {
    QWidget* over = control;
    // Qt keeps child widgets in stacking order, so later siblings lie above and the last match is
    // the topmost. A parent exists, as marked() has ruled out the window itself.
    const QObjectList& siblings = control->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i) {
        auto* sibling = qobject_cast<QWidget*>(siblings.at(i));
        if (sibling != nullptr && sibling->isVisible() &&
            sibling->geometry().contains(control->geometry())) {
            over = sibling;
        }
    }
    return over;
}

} // namespace

FocusMark::FocusMark(QWidget& window) : QObject(&window), m_window(window) {
    connect(qApp, &QApplication::focusChanged, this, &FocusMark::follow);
}

void FocusMark::setColour(const QColor& colour) {
    m_colour = colour;
    m_window.update(m_drawn);
}

QWidget* FocusMark::marked() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == &m_window || focus->window() != &m_window ||
        !m_keyboardMoved) {
        return nullptr;
    }
    return controlOver(focus);
}

QRect FocusMark::outline() const {
    const QWidget* control = marked();
    if (control == nullptr) {
        return {};
    }
    const QRect place(control->mapTo(&m_window, QPoint(0, 0)), control->size());
    // An 80 by 20 control at (10, 10) gives an 86 by 26 outline at (7, 7).
    return place.adjusted(-width, -width, width, width);
}

void FocusMark::paint(QPainter& painter) const {
    const QRect outer = outline();
    if (outer.isEmpty()) {
        return;
    }
    painter.save();
    // The clip leaves out the control's own rectangle, so the fill colours only the band around
    // it.
    painter.setClipRegion(
        QRegion(outer).subtracted(QRegion(outer.adjusted(width, width, -width, -width))));
    painter.fillRect(outer, m_colour);
    painter.restore();
}

// The ring goes where the focus goes, and with the control when it moves or
// changes size (a face box given a face), both for the control with the focus and
// for the one over it.
void FocusMark::follow() {
    QWidget* focus = QApplication::focusWidget();
    const std::array<QPointer<QWidget>, 2> watched{
        focus != nullptr && focus->window() == &m_window ? focus : nullptr, marked()};
    if (watched != m_watched) {
        for (const auto& control : m_watched) {
            if (control != nullptr) {
                control->removeEventFilter(this);
            }
        }
        m_watched = watched;
        for (const auto& control : m_watched) {
            if (control != nullptr) {
                control->installEventFilter(this);
            }
        }
    }
    // Called before m_drawn changes, so that the ring is also erased from its old place.
    m_window.update(m_drawn);
    m_drawn = outline();
    m_window.update(m_drawn);
}

void FocusMark::keyboardMoved() {
    m_keyboardMoved = true;
    follow();
}

bool FocusMark::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        follow();
        break;
    default:
        break;
    }
    // False lets the event go on to the control, which is only watched.
    return false;
}
