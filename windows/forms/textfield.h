#ifndef TEXTFIELD_H
#define TEXTFIELD_H

#include <QLineEdit>
#include <QSize>

#include <optional>
#include <utility>

// A single-line field of any length. A locked field still shows its caret, so the
// player can move through and select its text, but only the program changes it.
//
// The line edit shapes its whole text again for every drawing, caret move and edit, and a
// line of 100,000 colour emoji takes seconds to shape. So a text longer than `longText`
// is held here whole, and the line edit holds only a part of it around the caret, cut at
// grapheme-cluster boundaries: the text before it and the text after it are kept aside,
// and the part moves with the caret. Home, End, select all, copy, cut, paste and deleting
// or replacing a selection act on the whole text.
//
// The line edit lays its text out in the direction of the text's first strong letter, and a
// part that begins inside words of the other direction would be laid out, and its caret moved
// by the arrow keys, in theirs. So a part with text before it begins with an invisible mark of
// the whole text's direction, which the caret and the selection never pass. A part with
// nothing before it begins where the whole does, with the same first strong letter, unless it
// has none: a part of nothing but emoji, digits or spaces, followed by right-to-left words,
// is laid out left to right.
class TextField : public QLineEdit {
    Q_OBJECT
  public:
    static constexpr int longText = 512;     // UTF-16 code units
    static constexpr int partClusters = 160; // each side of the caret
    static constexpr int nearEdge = 64;      // clusters from an edge that moves the part

    explicit TextField(QWidget* parent);

    // The whole text, the caret and the selection in it; the line edit's own text(),
    // cursorPosition() and selection are of the part it holds.
    QString wholeText() const;
    // The caret at `caret`, or at the end.
    void setWholeText(const QString& text, std::optional<int> caret = std::nullopt);
    int wholeCursorPosition() const;
    void setWholeCursorPosition(int position);
    // Start and end of the selection, both the caret where nothing is selected.
    std::pair<int, int> wholeSelection() const;
    // Selects from `anchor` to the caret at `caret`.
    void setWholeSelection(int anchor, int caret);
    void selectWhole();
    // Where in the whole text the line edit's text begins, as if the mark belonged to the
    // text before it: a position in the part plus this is the same position in the whole.
    int partStart() const { return static_cast<int>(m_head.size()) - markLength(); }
    // Whether the line edit holds only a part of the text.
    bool isCut() const { return !m_head.isEmpty() || !m_tail.isEmpty(); }

    // From now on a text wider than the inside is drawn in the largest smaller
    // size of the present font that shows it whole.
    void shrinkToFit();
    // Where the character at `offset` of the line edit's text is drawn, while the whole text
    // fits.
    QRect characterRect(int offset) const;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // The direction mark that begins a part with text before it.
    int markLength() const { return m_head.isEmpty() ? 0 : 1; }
    // The end of the line edit's selection that is not the caret, in the whole text.
    int wholeAnchor() const;
    // Shows the whole text with the caret and anchor given, the part around the caret.
    void showAround(const QString& whole, int caret, int anchor);
    // Keeps the caret and the selection after the direction mark.
    void keepMarkFirst();
    // Moves the part when the caret has come near one of its inner edges.
    void keepCaretInside();
    // Replaces the selection, or inserts at the caret, in the whole text.
    void replaceSelection(const QString& text);
    bool handledOnTheWhole(QKeyEvent* event);
    void copyWhole() const;
    void cutWhole();
    void pasteWhole();
    void deleteWhole();

    void fitText();
    QRect textArea() const;
    bool showsWhole(const QFont& font) const;

    std::optional<QFont> m_storedFont;
    QString m_head;
    QString m_tail;
    std::optional<int> m_farAnchor; // a selection's anchor beyond the part
};

#endif
