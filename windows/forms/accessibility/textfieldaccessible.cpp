/*
 * Answers screen readers from the text field's current state and keeps no copy of its text,
 * selection or cursor. Offsets count characters of the whole text, even where the field is cut,
 * while points and rectangles are exchanged in screen coordinates and converted to the field's
 * own. Insertion and deletion both go through replaceText, which rebuilds the whole text and hands
 * it back to the field.
 */
#include "textfieldaccessible.h"

#include "textfield.h"

#include <tuple>

TextFieldAccessible::TextFieldAccessible(TextField* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

TextField& TextFieldAccessible::field() const {
    return *static_cast<TextField*>(widget());
}

QString TextFieldAccessible::text(QAccessible::Text kind) const {
    return kind == QAccessible::Value ? field().wholeText() : QAccessibleWidget::text(kind);
}

QAccessible::State TextFieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = field().isReadOnly();
    state.selectableText = true;
    return state;
}

// Each pointer is cast to its interface before it becomes void*: the bases lie at different
// addresses, and the caller casts back to exactly the type it asked for.
void* TextFieldAccessible::interface_cast(QAccessible::InterfaceType kind) {
    if (kind == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (kind == QAccessible::EditableTextInterface && !field().isReadOnly()) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(kind);
}

// Both ends are 0 when nothing is selected or the index is not 0, the only selection there is.
void TextFieldAccessible::selection(int index, int* start, int* end) const {
    *start = *end = 0;
    if (index == 0 && field().hasSelectedText()) {
        std::tie(*start, *end) = field().wholeSelection();
    }
}

int TextFieldAccessible::selectionCount() const {
    return field().hasSelectedText() ? 1 : 0;
}

void TextFieldAccessible::addSelection(int start, int end) {
    setSelection(0, start, end);
}

void TextFieldAccessible::removeSelection(int) {
    field().deselect();
}

void TextFieldAccessible::setSelection(int, int start, int end) {
    field().setWholeSelection(start, end);
}

int TextFieldAccessible::cursorPosition() const {
    return field().wholeCursorPosition();
}

void TextFieldAccessible::setCursorPosition(int position) {
    field().setWholeCursorPosition(position);
}

// The end is exclusive: 2 to 5 gives the three characters from offset 2.
QString TextFieldAccessible::text(int start, int end) const {
    return start > end ? QString() : field().wholeText().mid(start, end - start);
}

int TextFieldAccessible::characterCount() const {
    return static_cast<int>(field().wholeText().size());
}

// Only a text that the field holds whole can fit it, and only one that fits has places.
QRect TextFieldAccessible::characterRect(int offset) const {
    if (offset < 0 || offset >= characterCount() || field().isCut()) {
        return {};
    }
    const QRect local = field().characterRect(offset);
    return {field().mapToGlobal(local.topLeft()), local.size()};
}

int TextFieldAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = field().mapFromGlobal(point);
    if (field().isCut()) {
        return -1;
    }
    // Takes the first character whose rectangle holds the point; one beside the text gives -1.
    for (int offset = 0; offset < characterCount(); ++offset) {
        if (field().characterRect(offset).contains(local)) {
            return offset;
        }
    }
    return -1;
}

void TextFieldAccessible::scrollToSubstring(int, int) {}

QString TextFieldAccessible::attributes(int, int* start, int* end) const {
    *start = 0;
    *end = characterCount();
    return {};
}

void TextFieldAccessible::deleteText(int start, int end) {
    replaceText(start, end, {});
}

void TextFieldAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// Replaces end - start characters: 2 to 5 replaces three, an insertion at 2 replaces none.
void TextFieldAccessible::replaceText(int start, int end, const QString& text) {
    field().setWholeText(field().wholeText().replace(start, end - start, text));
}
