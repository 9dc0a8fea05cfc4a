#include "accessibility.h"

#include "picturebox.h"
#include "textfield.h"
#include "textfieldaccessible.h"
#include "window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt has announcements from 6.8 on; below it a notification stands in for one.
// Where a notification shows: no room on screen, nothing drawn, no input. It
// goes with its window, so that the window coming back does not repeat it.
class Announcement : public QWidget {
    Q_OBJECT
  public:
    explicit Announcement(QWidget* window) : QWidget(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Hide) {
            hide();
        }
        return false;
    }
};
#endif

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

class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(Window* window)
        : QAccessibleWidget(window,
                            window->isWarning() ? QAccessible::AlertMessage : QAccessible::Window),
          m_order(std::make_unique<ReadingOrder>(*window)) {}

    int childCount() const override { return static_cast<int>(m_order->controls().size()); }

    QAccessibleInterface* child(int index) const override {
        const QWidgetList& children = m_order->controls();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children.at(index))
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType()) {
            return -1;
        }
        return static_cast<int>(
            m_order->controls().indexOf(static_cast<QWidget*>(child->object())));
    }

  private:
    std::unique_ptr<ReadingOrder> m_order;
};

// Named with what it shows, so that "Dado 3: 3" keeps its value.
class PictureBoxAccessible : public QAccessibleWidget {
  public:
    explicit PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override {
        const QString text = QAccessibleWidget::text(kind);
        const QString& shown = static_cast<const PictureBox*>(widget())->pictureText();
        if (kind != QAccessible::Name || shown.isEmpty()) {
            return text;
        }
        return text.isEmpty() ? shown : text + ": " + shown;
    }
};

QAccessibleInterface* accessibleControl(const QString& className, QObject* object) {
    const auto is = [&className](const QMetaObject& meta) {
        return className == QLatin1String(meta.className());
    };
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (is(Announcement::staticMetaObject)) {
        return new QAccessibleWidget(qobject_cast<Announcement*>(object),
                                     QAccessible::Notification);
    }
#endif
    if (is(Window::staticMetaObject)) {
        return new WindowAccessible(qobject_cast<Window*>(object));
    }
    if (is(TextField::staticMetaObject)) {
        return new TextFieldAccessible(qobject_cast<TextField*>(object));
    }
    if (is(PictureBox::staticMetaObject)) {
        return new PictureBoxAccessible(qobject_cast<PictureBox*>(object));
    }
    return nullptr;
}

// Takes an announcement back when its control loses the focus.
class AnnouncementEnd : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            watched->removeEventFilter(this);
            static_cast<QWidget*>(watched)->setAccessibleDescription({});
        }
        return false;
    }
};

bool inHiddenWindow(QObject* object) {
    auto* control = qobject_cast<QWidget*>(object);
    return control != nullptr && !control->isWindow() &&
           qobject_cast<Window*>(control->window()) != nullptr && !control->window()->isVisible();
}

// What happens in a window built or kept hidden stays unsaid. Qt 6.4 passes on every change,
// hidden windows' included, and Orca 43 looks at the control each one names and keeps it as
// it was then, not showing: once the window shows, flat review passes over those controls
// (over all of a window whose fields change while it is hidden). Qt takes one update handler and
// then tells the platform nothing itself, so this one steps aside to pass an event on.
void tellReaders(QAccessibleEvent* event) {
    if (inHiddenWindow(event->object())) {
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tellReaders);
}

// When a window shows, its controls are news: readers look at them afresh.
class ShownWithItsControls : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<Window*>(watched) != nullptr) {
            for (QWidget* control : watched->findChildren<QWidget*>()) {
                for (const auto change :
                     {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
                    QAccessibleEvent changed(control, change);
                    QAccessible::updateAccessibility(&changed);
                }
            }
        }
        return false;
    }
};

} // namespace

void installAccessibility() {
    QAccessible::installFactory(accessibleControl);
    QAccessible::installUpdateHandler(tellReaders);
    qApp->installEventFilter(new ShownWithItsControls(qApp));
}

void announce(QWidget& window, const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&window, text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&announcement);
#else
    // Readers speak a notification as it shows. Once it is on screen, they are told that it
    // went and came back, with no change to the widget itself, which would cost a round trip
    // to the display for every announcement.
    auto* announcement = window.findChild<Announcement*>({}, Qt::FindDirectChildrenOnly);
    if (announcement == nullptr) {
        announcement = new Announcement(&window);
    }
    announcement->setAccessibleName(text);
    if (announcement->isHidden()) {
        announcement->show();
        return;
    }
    for (const auto change : {QAccessible::ObjectHide, QAccessible::ObjectShow}) {
        QAccessibleEvent event(announcement, change);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

void announceOnArrival(QWidget& window, const QString& text) {
    QWidget* control = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    control->setAccessibleDescription(text);
    static auto* const ending = new AnnouncementEnd(qApp);
    control->installEventFilter(ending);
}

QString spokenFields(const Window& window, std::initializer_list<const char*> names) {
    QStringList spoken;
    for (const char* name : names) {
        const QString label = window.control(name)->accessibleName();
        const QString value = window.text(name);
        spoken.append(value.isEmpty() ? label : label + ": " + value);
    }
    return spoken.join(". ") + ".";
}

#include "accessibility.moc"
