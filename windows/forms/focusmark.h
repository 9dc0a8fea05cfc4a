#ifndef FOCUSMARK_H
#define FOCUSMARK_H

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <array>

class QPainter;
class QWidget;

// The keyboard focus of a window shown as a ring round the control that has it,
// drawn on the window just outside the control, so that the control keeps its own
// pixels. As Qt's focus frames do, the ring shows once the keyboard has moved the
// focus in the window, and from then on, after a click too, whatever Qt keeps of it
// (Qt 6.11 forgets it at a click). A control lying whole under another (a digit
// field under its face box) shows its focus round the one above it.
class FocusMark : public QObject {
    Q_OBJECT
  public:
    static constexpr int width = 3; // device-independent pixels out from the control

    explicit FocusMark(QWidget& window);

    void setColour(const QColor& colour);
    // The control the ring goes round, or null while the window shows none.
    QWidget* marked() const;
    // The ring's outer edge, in the window's coordinates; empty while none shows.
    QRect outline() const;
    // Draws the ring; the window calls it before its controls are drawn over it.
    void paint(QPainter& painter) const;
    // Puts the ring where the focus is now.
    void follow();
    // The keyboard has moved the focus, or tried to where no other control takes it.
    void keyboardMoved();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& m_window;
    QColor m_colour;
    std::array<QPointer<QWidget>, 2> m_watched; // the focus control and the marked one
    QRect m_drawn;
    bool m_keyboardMoved = false;
};

#endif
