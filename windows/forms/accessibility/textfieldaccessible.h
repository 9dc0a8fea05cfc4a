#ifndef TEXTFIELDACCESSIBLE_H
#define TEXTFIELDACCESSIBLE_H

#include <QAccessibleWidget>

class TextField;

// A text field as screen readers meet it, read whole. It stands in for Qt 6.4's own
// line-edit interface (QAccessibleLineEdit), which
// - answers a reader asking for the run of like attributes at an offset with a run of
//   no characters (start and end both at that offset), where readers cut a text into
//   these runs to read it: here the whole text is one run;
// - places each character from the field's left edge and top margin whatever its
//   alignment, away from where a centred field draws it: here from the field's own layout;
// - lets readers edit a locked field: here only a field the player may type in.
// Qt 6.8.2 and 6.11.2 still show all three faults.
class TextFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
  public:
    explicit TextFieldAccessible(TextField* field);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType kind) override;

    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    QString text(int start, int end) const override;
    int characterCount() const override;

    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int* start, int* end) const override;

    void deleteText(int start, int end) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int start, int end, const QString& text) override;

  private:
    TextField& field() const;
};

#endif
