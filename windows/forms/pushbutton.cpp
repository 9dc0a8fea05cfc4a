/*
 * Turns Return or Enter, keypad included, into a click unless another modifier is held down.
 */
#include "pushbutton.h"

#include <QKeyEvent>

void PushButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
