#include "accessibility.h"

#include "picturebox.h"
#include "pictureboxaccessible.h"
#include "textfield.h"
#include "textfieldaccessible.h"
#include "window.h"
#include "windowaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>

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
