#include "windowaccessible.h"

#include "window.h"

#include <QEvent>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr int sameLine = 8; // pixels between the vertical centres of controls on one line

// Line by line from the top, each line from the left, the upper of two stacked
// controls first; what is hidden or has no room on screen comes last.
QWidgetList inReadingOrder(const QWidget& container) {
    struct Place {
        QWidget* widget;
        bool away;
        int centre;
        int stacking;
        int line = 0;
    };
    std::vector<Place> places;
    int stacking = 0;
    for (QObject* child : container.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && !widget->isWindow()) {
            places.push_back({widget, widget->isHidden() || widget->size().isEmpty(),
                              widget->geometry().center().y(), stacking++});
        }
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tuple(a.away, a.centre) < std::tuple(b.away, b.centre);
    });
    for (std::size_t i = 1, first = 0; i < places.size(); ++i) {
        const bool sameGroup = places[i].away == places[first].away;
        if (sameGroup && places[i].centre - places[first].centre <= sameLine) {
            places[i].line = places[first].line;
        } else {
            places[i].line = places[i - 1].line + 1;
            first = i;
        }
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tuple(a.line, a.widget->x(), -a.stacking) <
               std::tuple(b.line, b.widget->x(), -b.stacking);
    });
    QWidgetList children;
    for (const Place& place : places) {
        children.append(place.widget);
    }
    return children;
}

// The controls of a shown window in reading order, worked out again only after the window
// shows or a control comes, goes, moves, changes size, shows, hides or is raised. A hidden
// window's, whose controls tell of their moves only once it shows, are worked out each time.
} // namespace

class ReadingOrder : public QObject {
  public:
    explicit ReadingOrder(QWidget& window) : m_window(window) {
        window.installEventFilter(this);
        for (QObject* child : window.children()) {
            child->installEventFilter(this);
        }
    }

    const QWidgetList& controls() {
        if (!m_controls || !m_window.isVisible()) {
            m_controls = inReadingOrder(m_window);
        }
        return *m_controls;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (watched == &m_window) {
                static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
            }
            m_controls.reset();
            break;
        case QEvent::ChildRemoved:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ZOrderChange:
            m_controls.reset();
            break;
        default:
            break;
        }
        return false;
    }

  private:
    QWidget& m_window;
    std::optional<QWidgetList> m_controls;
};

WindowAccessible::WindowAccessible(Window* window)
    : QAccessibleWidget(window,
                        window->isWarning() ? QAccessible::AlertMessage : QAccessible::Window),
      m_order(std::make_unique<ReadingOrder>(*window)) {}

WindowAccessible::~WindowAccessible() = default;

int WindowAccessible::childCount() const {
    return static_cast<int>(m_order->controls().size());
}

QAccessibleInterface* WindowAccessible::child(int index) const {
    const QWidgetList& children = m_order->controls();
    return index >= 0 && index < children.size()
               ? QAccessible::queryAccessibleInterface(children.at(index))
               : nullptr;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType()) {
        return -1;
    }
    return static_cast<int>(m_order->controls().indexOf(static_cast<QWidget*>(child->object())));
}
