#ifndef ACCESSIBILITY_H
#define ACCESSIBILITY_H

#include <QString>

#include <initializer_list>

class QWidget;
class Window;

// What a screen reader meets in every window, installed once for the application before
// the first window is built: a frame (a warning: an alert, read out whole when it opens)
// whose controls come in reading order, top to bottom and left to right, and are news to
// the reader each time the window shows; picture boxes as pictures named with what they
// show; text fields read whole. Nothing is said of a window while it is hidden.
void installAccessibility();

// Has a screen reader speak `text` at once, while the focus stays where it is
// in `window`, the active window: a notification that the window shows.
void announce(QWidget& window, const QString& text);

// Has a screen reader speak `text` when `window` becomes active, after the
// control that takes the focus there: the text is that control's description
// until it loses the focus.
void announceOnArrival(QWidget& window, const QString& text);

// Fields of a window as a screen reader says them: each one's accessible name
// and text: "Nome: Ana. Idade: 7."
QString spokenFields(const Window& window, std::initializer_list<const char*> names);

#endif
