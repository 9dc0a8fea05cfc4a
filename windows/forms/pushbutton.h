#ifndef PUSHBUTTON_H
#define PUSHBUTTON_H

#include <QPushButton>

// A push button that clicks on Enter and Return as well as on Space, but only
// while it has the focus: no window has a default button.
class PushButton : public QPushButton {
    Q_OBJECT
  public:
    using QPushButton::QPushButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

#endif
