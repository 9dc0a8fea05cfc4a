#include "window.h"

#include "colours.h"
#include "label.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "textfield.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

int pixels(int twips) {
    return twips / twipsPerPixel;
}

QRect pixels(const TwipsRect& place) {
    return {pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height)};
}

QFont qtFont(const Font& font) {
    QFont result;
    QStringList families{font.family};
    if (font.standIn != nullptr) {
        families.append(font.standIn);
    }
    result.setFamilies(families);
    result.setPointSizeF(font.points);
    result.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

Qt::Alignment alignment(Align align) {
    return align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

void setPaletteColour(QWidget* widget, QPalette::ColorRole role, Colour value,
                      const QPalette& roles) {
    if (value == kindDefault) {
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(role, resolveColour(value, roles));
    widget->setPalette(palette);
}

bool takesFocus(const Control& control) {
    return control.kind != Kind::Caption;
}

// The file of the picture that building the control decodes, or none.
QString pictureFileOf(const Control& control) {
    return control.kind == Kind::Picture && control.picture != nullptr
               ? pictureFile(control.picture)
               : QString();
}

} // namespace

Window::Window(const WindowDefinition& definition, WindowDefinitions allWindows)
    : m_definition(definition), m_allWindows(allWindows) {
    setObjectName(definition.name);
    setWindowTitle(definition.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    resize(pixels(definition.width), pixels(definition.height));

    m_built.reserve(definition.controls.size());
    for (const Control& control : definition.controls) {
        m_built.push_back({&control, build(control)});
    }
    stack();
    leaveCoveredFieldsUnpainted();
    chainFocus();
    applyColours();
}

QWidget* Window::build(const Control& control) {
    QWidget* container = this;
    if (control.container != nullptr) {
        container = pictureBox(control.container)->inside();
    }
    const QRect place = pixels(control.place);

    QWidget* widget = nullptr;
    switch (control.kind) {
    case Kind::Caption: {
        auto* label = new Label(control.caption, container);
        label->setAlignment(alignment(control.align) | Qt::AlignTop);
        label->setAutoFillBackground(control.background != kindDefault);
        widget = label;
        break;
    }
    case Kind::Field: {
        auto* field = new TextField(container);
        field->setAlignment(alignment(control.align) | Qt::AlignVCenter);
        field->setReadOnly(control.locked);
        widget = field;
        break;
    }
    case Kind::Button: {
        auto* button = new PushButton(control.caption, container);
        button->setAutoDefault(false);
        if (control.click != nullptr) {
            connect(button, &QPushButton::clicked, this,
                    [this, handler = control.click] { emit buttonClicked(handler); });
        }
        widget = button;
        break;
    }
    case Kind::Picture: {
        auto* box = new PictureBox(container, place, control.autoSize);
        if (const QString file = pictureFileOf(control); !file.isEmpty()) {
            box->setPictureFile(file, control.pictureText);
        }
        widget = box;
        break;
    }
    }

    widget->setObjectName(control.name);
    if (control.index >= 0) {
        widget->setProperty("index", control.index);
    }
    if (control.font.family != nullptr) {
        widget->setFont(qtFont(control.font));
    }
    if (control.shrinkToFit) {
        static_cast<TextField*>(widget)->shrinkToFit();
    }
    if (control.accessibleName != nullptr) {
        widget->setAccessibleName(control.accessibleName);
    }
    if (control.kind != Kind::Picture) {
        widget->setGeometry(place);
    }
    if (control.hidden) {
        widget->hide();
    }
    return widget;
}

// Windowed controls lie above labels; within each, the earlier stored lies above.
void Window::stack() {
    std::vector<Built> order = m_built;
    std::stable_sort(order.begin(), order.end(), [](const Built& a, const Built& b) {
        return takesFocus(*a.control) && !takesFocus(*b.control);
    });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        it->widget->raise();
    }
}

// A text field that a shown picture box above it covers whole is never seen: it keeps its text
// and takes the focus, but paints nothing, not even as its text changes. The boxes only grow
// from the size they are built with, so a field covered then stays covered.
void Window::leaveCoveredFieldsUnpainted() {
    for (auto field = m_built.begin(); field != m_built.end(); ++field) {
        const auto covers = [&field](const Built& box) {
            return box.control->kind == Kind::Picture && !box.control->hidden &&
                   box.widget->parentWidget() == field->widget->parentWidget() &&
                   box.widget->geometry().contains(field->widget->geometry());
        };
        if (field->control->kind == Kind::Field && std::any_of(m_built.begin(), field, covers)) {
            field->widget->setUpdatesEnabled(false);
        }
    }
}

// Tab order by tab index; the first activation focuses the lowest that takes the focus.
void Window::chainFocus() {
    std::vector<Built> order;
    std::copy_if(m_built.begin(), m_built.end(), std::back_inserter(order),
                 [](const Built& built) { return takesFocus(*built.control); });
    std::sort(order.begin(), order.end(), [](const Built& a, const Built& b) {
        return a.control->tabIndex < b.control->tabIndex;
    });
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1].widget, order[i].widget);
    }
    const auto first = std::find_if(order.begin(), order.end(),
                                    [](const Built& built) { return !built.control->hidden; });
    if (first != order.end()) {
        first->widget->setFocus(Qt::OtherFocusReason);
    }
}

void Window::applyColours() {
    const QPalette roles = readablePalette(QApplication::palette(), m_allWindows);
    setPaletteColour(this, QPalette::Window, m_definition.background, roles);
    m_focusMark.setColour(markColour(roles, palette().color(QPalette::Window)));
    for (const auto& [control, widget] : m_built) {
        switch (control->kind) {
        case Kind::Caption:
            setPaletteColour(widget, QPalette::Window, control->background, roles);
            setPaletteColour(widget, QPalette::WindowText, control->foreground, roles);
            break;
        case Kind::Field:
            // The sunken border is drawn in the button face whatever the window's colours.
            setPaletteColour(widget, QPalette::Window, buttonFace, roles);
            setPaletteColour(widget, QPalette::Base,
                             orDefault(control->background, fieldBackground), roles);
            setPaletteColour(widget, QPalette::Text, orDefault(control->foreground, fieldText),
                             roles);
            break;
        case Kind::Picture:
            setPaletteColour(static_cast<PictureBox*>(widget)->inside(), QPalette::Window,
                             orDefault(control->background, pictureBackground), roles);
            break;
        case Kind::Button:
            // The platform draws the button; around its corners shows the window's background,
            // which a change of scheme would otherwise leave to the style's choice.
            setPaletteColour(widget, QPalette::Window, m_definition.background, roles);
            break;
        }
    }
}

QWidget* Window::control(const char* name, int index) const {
    for (const auto& [control, widget] : m_built) {
        if (control->index == index && std::strcmp(control->name, name) == 0) {
            return widget;
        }
    }
    // A name missing from the table is a misspelling in the code that asks for it.
    qFatal("Window %s has no control %s(%d)", m_definition.name, name, index);
}

PictureBox* Window::pictureBox(const char* name, int index) const {
    return qobject_cast<PictureBox*>(control(name, index));
}

QString Window::text(const char* name) const {
    QWidget* widget = control(name);
    if (auto* field = qobject_cast<TextField*>(widget)) {
        return field->wholeText();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    return {};
}

// A label stored hidden shows while it has a caption.
void Window::setText(const char* name, const QString& text) {
    QWidget* widget = control(name);
    if (auto* field = qobject_cast<TextField*>(widget)) {
        if (field->wholeText() != text || field->wholeCursorPosition() != 0 ||
            field->hasSelectedText()) {
            field->setWholeText(text, 0); // a text too long for the field shows its start
        }
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
        const auto built = std::find_if(m_built.begin(), m_built.end(),
                                        [label](const Built& b) { return b.widget == label; });
        if (built->control->hidden) {
            label->setVisible(!text.isEmpty());
        }
    }
}

// A control that turns disabled with the focus leaves it to the window itself, so
// keys held on it press nothing else.
void Window::setEnabled(const char* name, bool enabled) {
    QWidget* widget = control(name);
    if (!enabled && focusWidget() == widget) {
        setFocus(Qt::OtherFocusReason);
    }
    widget->setEnabled(enabled);
}

void Window::copyPicture(const char* to, const char* from, int fromIndex) {
    PictureBox* target = pictureBox(to);
    const PictureBox* source = pictureBox(from, fromIndex);
    if (target != nullptr && source != nullptr) {
        target->copyPictureOf(*source);
    }
}

// A new desktop colour scheme recolours every system colour role. Every
// top-level widget hears of it, after the application has taken the new palette.
bool Window::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange) {
        applyColours();
    }
    return handled;
}

void Window::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_focusMark.paint(painter);
}

// Tab and Shift+Tab come here. Where no other control takes the focus it stays in place,
// with no change of focus to follow: the mark shows there all the same, as Qt's own focus
// frame does.
bool Window::focusNextPrevChild(bool next) {
    const bool moved = QWidget::focusNextPrevChild(next);
    m_focusMark.keyboardMoved();
    return moved;
}

void Window::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closedByPlayer();
}
