#ifndef WINDOWACCESSIBLE_H
#define WINDOWACCESSIBLE_H

#include <QAccessibleWidget>

#include <memory>

class ReadingOrder;
class Window;

// A window as a screen reader meets it: a frame, or an alert for a warning, whose controls come
// in reading order, top to bottom and left to right.
class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(Window* window);
    ~WindowAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    std::unique_ptr<ReadingOrder> m_order;
};

#endif
