/*
 * Gives screen readers their view of the game's windows and gets short messages spoken.
 * accessibleControl() hands Qt an interface for Window, TextField and PictureBox objects, while
 * tellReaders() stands in front of accessibility events and drops those from controls in hidden
 * windows. installAccessibility() puts both in place once and gives the window a filter that
 * reports its controls afresh on Show, which makes up for the dropped events. announce() has a
 * text spoken at once; announceOnArrival() leaves it as the description of the window's focus
 * control until that control loses the focus.
 */
#include "accessibility.h"

#include "controls.h"
#include "window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <tuple>
#include <vector>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Where a notification shows: no room on screen, nothing drawn, no input. It
// goes with its window, so that the window coming back does not repeat it.
class Announcement : public QWidget {
    Q_OBJECT
  public:
    // The window owns it as a child and is watched for its Hide event. The empty geometry also
    // makes inReadingOrder() count it as away, so it comes after the controls that have room on
    // screen.
    explicit Announcement(QWidget* window) : QWidget(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An explicit hide() outlasts the window's own: without it Qt would show this child again
        // together with the window. It also makes isHidden() true, so that the next announce()
        // goes through show().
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
    // children() runs from the bottom of the stack to the top, so a higher `stacking` lies further
    // up. Windows owned by the container are no part of its surface and are left out.
    for (QObject* child : container.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && !widget->isWindow()) {
            // isHidden() speaks of the control itself, not of its ancestors, so the controls of a
            // window that is not on screen keep their places.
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
    // Places that are away have the highest line numbers, so they stay last here. The negated
    // stacking puts the upper of two controls with the same x first.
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

// The order is worked out anew at each call, so child() and indexOfChild() agree only as long as
// no control moves, hides or is restacked between them.
class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(Window* window)
        : QAccessibleWidget(window, window->isWarning() ? QAccessible::AlertMessage
                                                        : QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(inReadingOrder(*widget()).size()); }

    QAccessibleInterface* child(int index) const override {
        const QWidgetList children = inReadingOrder(*widget());
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children.at(index))
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // The type check has to come before the cast below. A widget that is not a child of this
        // window gets -1 as well, from indexOf().
        if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType()) {
            return -1;
        }
        return static_cast<int>(
            inReadingOrder(*widget()).indexOf(static_cast<QWidget*>(child->object())));
    }
};

// Named with what it shows, so that "Dado 3: 3" keeps its value.
class PictureBoxAccessible : public QAccessibleWidget {
  public:
    explicit PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override {
        const QString text = QAccessibleWidget::text(kind);
        const QString& shown = static_cast<const PictureBox*>(widget())->pictureText();
        // Only the name is extended. A box with no picture text keeps its name without a dangling
        // colon, and one with no name is called by what it shows.
        if (kind != QAccessible::Name || shown.isEmpty()) {
            return text;
        }
        return text.isEmpty() ? shown : text + ": " + shown;
    }
};

// A text field read whole: its text is one run of the same attributes, which
// readers need to cut the text into runs.
class TextFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
  public:
    explicit TextFieldAccessible(TextField* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? field().text() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = field().isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The casts matter: each base has its own address within the object, and the caller turns the
    // void pointer straight back into the interface it asked for. A read-only field offers no
    // editing interface, in step with the readOnly flag of state().
    void* interface_cast(QAccessible::InterfaceType kind) override {
        if (kind == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (kind == QAccessible::EditableTextInterface && !field().isReadOnly()) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(kind);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // There is at most one selection, at index 0; for another index the range stays 0 to 0.
        if (index == 0 && field().hasSelectedText()) {
            *start = field().selectionStart();
            *end = field().selectionEnd();
        }
    }
    int selectionCount() const override { return field().hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field().deselect(); }
    // Readers give an end where the field takes a length: 2 to 5 becomes start 2, length 3. The
    // index is ignored, so addSelection() replaces the current selection.
    void setSelection(int, int start, int end) override {
        field().setSelection(start, end - start);
    }

    int cursorPosition() const override { return field().cursorPosition(); }
    void setCursorPosition(int position) override { field().setCursorPosition(position); }

    QString text(int start, int end) const override {
        // The end is exclusive: 4 to 8 of "Ana Rita" is "Rita". The check is needed because mid()
        // takes a length of -1, as from start 5 and end 4, to mean all the rest.
        return start > end ? QString() : field().text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(field().text().size()); }

    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) {
            return {};
        }
        // The field measures in its own coordinates, while readers work in those of the screen;
        // offsetAtPoint() converts the other way.
        const QRect local = field().characterRect(offset);
        return {field().mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = field().mapFromGlobal(point);
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (field().characterRect(offset).contains(local)) {
                return offset;
            }
        }
        return -1;
    }

    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Deleting is replacing with nothing and inserting is replacing an empty range, so both end
    // here. The field gets its whole new text through setText().
    void replaceText(int start, int end, const QString& text) override {
        field().setText(field().text().replace(start, end - start, text));
    }

  private:
    TextField& field() const { return *static_cast<TextField*>(widget()); }
};

// Qt asks with the object's own class name first and then with those of its base classes, so
// subclasses are served too; null leaves the object to other factories. The names come from the
// meta-object, so Announcement needs its Q_OBJECT, and renaming one of these classes means
// changing its string here.
QAccessibleInterface* accessibleControl(const QString& className, QObject* object) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (className == QLatin1String("Announcement")) {
        return new QAccessibleWidget(qobject_cast<Announcement*>(object),
                                     QAccessible::Notification);
    }
#endif
    if (className == QLatin1String("Window")) {
        return new WindowAccessible(qobject_cast<Window*>(object));
    }
    if (className == QLatin1String("TextField")) {
        return new TextFieldAccessible(qobject_cast<TextField*>(object));
    }
    if (className == QLatin1String("PictureBox")) {
        return new PictureBoxAccessible(qobject_cast<PictureBox*>(object));
    }
    return nullptr;
}

// Takes an announcement back when its control loses the focus.
class AnnouncementEnd : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Removes itself at the first FocusOut, so that a description set later by other means is not
    // wiped. The cast relies on announceOnArrival() installing it on widgets only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            watched->removeEventFilter(this);
            static_cast<QWidget*>(watched)->setAccessibleDescription({});
        }
        return false;
    }
};

bool inHiddenWindow(QObject* object) {
    // Events about a window itself, about objects that are no widgets, or about controls outside a
    // Window are not held back.
    auto* control = qobject_cast<QWidget*>(object);
    return control != nullptr && !control->isWindow() &&
           qobject_cast<Window*>(control->window()) != nullptr && !control->window()->isVisible();
}

// What happens in a window built or kept hidden stays unsaid: a reader that
// looked then would keep its controls as hidden, out of reach of review, after
// the window shows.
void tellReaders(QAccessibleEvent* event) {
    if (inHiddenWindow(event->object())) {
        return;
    }
    // With a handler installed, updateAccessibility() calls it instead of the platform, so
    // forwarding from here without taking it out would recurse without end. It has to go back in
    // afterwards, or later events would pass unfiltered.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tellReaders);
}

// When the window shows, its controls are news: readers look at them afresh.
class ShownWithItsControls : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show) {
            // The window already counts as visible when its Show event arrives, so tellReaders()
            // lets these through. The search goes down all levels and so reaches controls inside
            // containers.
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

void installAccessibility(QWidget& window) {
    // The comma expression runs both installs and yields true; being the initialiser of a static,
    // it runs at the first call only.
    static const bool installed = (QAccessible::installFactory(accessibleControl),
                                   QAccessible::installUpdateHandler(tellReaders), true);
    Q_UNUSED(installed);
    // The window owns the filter. Each call adds another, so a second call for the same window
    // would report its controls twice.
    window.installEventFilter(new ShownWithItsControls(&window));
}

void announce(QWidget& window, const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&window, text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&announcement);
#else
    // Readers speak a notification as it shows. Once it is on screen, they are told that it
    // went and came back, with no change to the widget itself, which would cost a round trip
    // to the display for every play.
    auto* announcement = window.findChild<Announcement*>({}, Qt::FindDirectChildrenOnly);
    if (announcement == nullptr) {
        announcement = new Announcement(&window);
    }
    // The name has to be in place before show(), as that is when readers speak it.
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
    // focusWidget() gives the control that has the focus or will get it once the window is active,
    // so the text waits where the reader will arrive.
    QWidget* control = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    control->setAccessibleDescription(text);
    // One filter serves all controls, and installing it again on the same control does not double
    // it. Its parent is qApp, so the application must exist by the first call.
    static auto* const ending = new AnnouncementEnd(qApp);
    control->installEventFilter(ending);
}

// Keeps the order of `names`, as in "Player: Ana. Points: 12."; a field with an empty value gives
// its accessible name alone.
QString spokenFields(const Window& window, std::initializer_list<const char*> names) {
    QStringList spoken;
    for (const char* name : names) {
        const QWidget* field = window.control(name);
        const QString value = window.text(name);
        if (field != nullptr) {
            spoken.append(value.isEmpty() ? field->accessibleName()
                                          : field->accessibleName() + ": " + value);
        }
    }
    return spoken.join(". ") + ".";
}

#include "accessibility.moc"
