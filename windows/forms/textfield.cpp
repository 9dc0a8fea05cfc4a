#include "textfield.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <limits>

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &TextField::fitText);
}

namespace {

// The position `count` grapheme clusters after `from` (before it where `count` is negative),
// or the edge of the text that comes first.
int clustersAway(QTextBoundaryFinder& finder, int from, int count, int length) {
    finder.setPosition(from);
    for (; count < 0 && finder.position() > 0; ++count) {
        finder.toPreviousBoundary();
    }
    for (; count > 0 && finder.position() < length; --count) {
        finder.toNextBoundary();
    }
    return static_cast<int>(finder.position());
}

} // namespace

QString TextField::wholeText() const {
    if (!isCut()) {
        return text();
    }
    const QString part = text();
    QString whole;
    whole.reserve(m_head.size() + part.size() + m_tail.size());
    whole.append(m_head).append(QStringView(part).mid(markLength())).append(m_tail);
    return whole;
}

void TextField::setWholeText(const QString& text, std::optional<int> caret) {
    const int at =
        std::clamp(caret.value_or(static_cast<int>(text.size())), 0, static_cast<int>(text.size()));
    showAround(text, at, at);
}

int TextField::wholeCursorPosition() const {
    return partStart() + cursorPosition();
}

void TextField::setWholeCursorPosition(int position) {
    setWholeSelection(position, position);
}

int TextField::wholeAnchor() const {
    if (m_farAnchor) {
        return *m_farAnchor;
    }
    const int start = selectionStart();
    if (start < 0) {
        return wholeCursorPosition();
    }
    return partStart() + (start == cursorPosition() ? start + selectionLength() : start);
}

std::pair<int, int> TextField::wholeSelection() const {
    return std::minmax(wholeAnchor(), wholeCursorPosition());
}

void TextField::setWholeSelection(int anchor, int caret) {
    const int from = static_cast<int>(m_head.size());
    const int to = partStart() + static_cast<int>(text().size());
    const int length = to + static_cast<int>(m_tail.size());
    anchor = std::clamp(anchor, 0, length);
    caret = std::clamp(caret, 0, length);
    if (std::min(anchor, caret) < from || std::max(anchor, caret) > to) {
        showAround(wholeText(), caret, anchor);
        return;
    }
    m_farAnchor.reset();
    if (anchor == caret) {
        setCursorPosition(caret - partStart());
    } else {
        setSelection(anchor - partStart(), caret - anchor);
    }
    keepCaretInside();
}

void TextField::selectWhole() {
    if (isCut()) {
        setWholeSelection(0, partStart() + static_cast<int>(text().size() + m_tail.size()));
    } else {
        selectAll();
    }
}

// Setting the line edit's text clears its undo history, so each move of the part forgets the
// edits made before it: kept, since undoing across a move would need a history of the whole
// text beside the line edit's own.
//
// The line edit tells screen readers of each change, this one included, with offsets and text
// of the part: kept, since Qt sends these events itself and a reader that asks again is
// answered for the whole text by TextFieldAccessible.
void TextField::showAround(const QString& whole, int caret, int anchor) {
    m_farAnchor.reset();
    int from = 0;
    int to = static_cast<int>(whole.size());
    if (to > longText) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, whole);
        from = clustersAway(finder, caret, -partClusters, to);
        to = clustersAway(finder, caret, partClusters, to);
    }
    m_head = whole.left(from);
    m_tail = whole.mid(to);
    QString part = whole.mid(from, to - from);
    if (from > 0) {
        part.prepend(whole.isRightToLeft() ? QChar(0x200F) : QChar(0x200E));
    }
    setText(part);
    const int shownAnchor = std::clamp(anchor, from, to);
    if (shownAnchor != anchor) {
        m_farAnchor = anchor;
    }
    if (shownAnchor == caret) {
        setCursorPosition(caret - partStart());
    } else {
        setSelection(shownAnchor - partStart(), caret - shownAnchor);
    }
}

// The part moves when fewer than `nearEdge` clusters lie between the caret and an edge that
// the whole text goes on past, and when typing has made it more than `partClusters` longer.
void TextField::keepCaretInside() {
    const QString part = text();
    const int length = static_cast<int>(part.size());
    if (!isCut() && length <= longText) {
        return;
    }
    keepMarkFirst();
    if (m_farAnchor) {
        const int edge = *m_farAnchor < partStart() ? markLength() : length;
        const int start = selectionStart();
        const int anchor = start == cursorPosition() ? start + selectionLength() : start;
        if (start < 0 || anchor != edge) {
            m_farAnchor.reset();
        }
    }
    const int caret = cursorPosition();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, part);
    const bool nearStart = !m_head.isEmpty() && clustersAway(finder, caret, -nearEdge, length) == 0;
    const bool nearEnd =
        !m_tail.isEmpty() && clustersAway(finder, caret, nearEdge, length) == length;
    const int far = partClusters + nearEdge;
    const bool grown = clustersAway(finder, caret, -far, length) > 0 ||
                       clustersAway(finder, caret, far, length) < length;
    const bool whole = partStart() + length + m_tail.size() <= longText;
    if (nearStart || nearEnd || grown || whole) {
        showAround(wholeText(), wholeCursorPosition(), wholeAnchor());
    }
}

// A click or a drag at the part's first edge, or a word moved over up to it, would put the caret
// or an end of the selection before the mark.
void TextField::keepMarkFirst() {
    if (markLength() == 0) {
        return;
    }
    const int caret = cursorPosition();
    const int start = selectionStart();
    const int anchor = start < 0 ? caret : start == caret ? start + selectionLength() : start;
    if (std::min(caret, anchor) >= markLength()) {
        return;
    }
    const int shownCaret = std::max(caret, markLength());
    const int shownAnchor = std::max(anchor, markLength());
    if (shownCaret == shownAnchor) {
        setCursorPosition(shownCaret);
    } else {
        setSelection(shownAnchor, shownCaret - shownAnchor);
    }
}

void TextField::replaceSelection(const QString& inserted) {
    if (!m_farAnchor && inserted.size() <= longText) {
        insert(inserted);
        keepCaretInside();
        return;
    }
    const auto [start, end] = wholeSelection();
    QString whole = wholeText();
    whole.replace(start, end - start, inserted);
    const int caret = start + static_cast<int>(inserted.size());
    showAround(whole, caret, caret);
}

void TextField::copyWhole() const {
    const auto [start, end] = wholeSelection();
    if (start < end && echoMode() == QLineEdit::Normal) {
        QGuiApplication::clipboard()->setText(wholeText().mid(start, end - start));
    }
}

void TextField::cutWhole() {
    if (!isReadOnly() && hasSelectedText()) {
        copyWhole();
        replaceSelection({});
    }
}

void TextField::pasteWhole() {
    const QString pasted = QGuiApplication::clipboard()->text();
    if (!isReadOnly() && (!pasted.isEmpty() || hasSelectedText())) {
        replaceSelection(pasted);
    }
}

void TextField::deleteWhole() {
    if (!isReadOnly() && hasSelectedText()) {
        replaceSelection({});
    }
}

// What reaches past the part held by the line edit: moving to either end, selecting all,
// pasting a long text, and what acts on a selection whose anchor lies outside the part.
// Moves by a word are the line edit's own: a word longer than what lies between the caret and
// the part's edge ends there for Ctrl+Left and Ctrl+Right, and the next press goes on from the
// moved part. Kept, as only a word of more than `nearEdge` clusters shows it.
bool TextField::handledOnTheWhole(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        const QString pasted = QGuiApplication::clipboard()->text();
        const auto [start, end] = wholeSelection();
        if (isReadOnly() ||
            (!isCut() && text().size() - (end - start) + pasted.size() <= longText)) {
            return false;
        }
        pasteWhole();
        return true;
    }
    if (!isCut()) {
        return false;
    }
    const int length = partStart() + static_cast<int>(text().size() + m_tail.size());
    if (event->matches(QKeySequence::SelectAll)) {
        selectWhole();
    } else if (event->matches(QKeySequence::MoveToStartOfLine) ||
               event->matches(QKeySequence::MoveToStartOfDocument)) {
        setWholeCursorPosition(0);
    } else if (event->matches(QKeySequence::MoveToEndOfLine) ||
               event->matches(QKeySequence::MoveToEndOfDocument)) {
        setWholeCursorPosition(length);
    } else if (event->matches(QKeySequence::SelectStartOfLine) ||
               event->matches(QKeySequence::SelectStartOfDocument)) {
        setWholeSelection(wholeAnchor(), 0);
    } else if (event->matches(QKeySequence::SelectEndOfLine) ||
               event->matches(QKeySequence::SelectEndOfDocument)) {
        setWholeSelection(wholeAnchor(), length);
    } else if (!m_farAnchor) {
        return false; // a selection within the part is the line edit's own
    } else if (event->matches(QKeySequence::Copy)) {
        copyWhole();
    } else if (event->matches(QKeySequence::Cut)) {
        cutWhole();
    } else if (event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Delete) ||
               event->matches(QKeySequence::DeleteStartOfWord) ||
               event->matches(QKeySequence::DeleteEndOfWord) ||
               event->matches(QKeySequence::DeleteEndOfLine)) {
        deleteWhole();
    } else if (const QString typed = event->text();
               !typed.isEmpty() && typed.front().isPrint() &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        if (isReadOnly()) {
            return false;
        }
        replaceSelection(typed);
    } else {
        return false;
    }
    return true;
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (handledOnTheWhole(event)) {
        event->accept();
    } else {
        QLineEdit::keyPressEvent(event);
    }
    keepCaretInside();
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    if (m_farAnchor && !isReadOnly() && !event->commitString().isEmpty() &&
        event->preeditString().isEmpty() && event->replacementLength() == 0) {
        replaceSelection(event->commitString());
        event->accept();
    } else {
        QLineEdit::inputMethodEvent(event);
    }
    keepCaretInside();
}

// A click, a drag or a drop moves the caret inside the line edit: the part follows it once Qt
// has handled the event. A dropped text, like one pasted with the middle button on release, goes
// into the line edit whole, and is shaped there once before the part is cut again around the
// caret: kept, as it costs one pause of the length a paste of it cost before, never one at each
// blink.
bool TextField::event(QEvent* event) {
    const bool handled = QLineEdit::event(event); // false for the mouse on a disabled field
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
        if (handled) {
            keepCaretInside();
        }
        break;
    default:
        break;
    }
    return handled;
}

// The menu's actions on the selection and the clipboard act on the whole text.
void TextField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto route = [this, menu](const char* name, void (TextField::*whole)()) {
        if (auto* action = menu->findChild<QAction*>(QLatin1String(name))) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, whole);
        }
    };
    route("edit-cut", &TextField::cutWhole);
    route("edit-paste", &TextField::pasteWhole);
    route("edit-delete", &TextField::deleteWhole);
    route("select-all", &TextField::selectWhole);
    if (auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"))) {
        disconnect(copy, &QAction::triggered, nullptr, nullptr);
        connect(copy, &QAction::triggered, this, [this] { copyWhole(); });
    }
    menu->popup(event->globalPos());
}

void TextField::shrinkToFit() {
    m_storedFont = font();
    fitText();
}

void TextField::fitText() {
    if (!m_storedFont) {
        return;
    }
    QFont fitting = *m_storedFont;
    for (int pixels = QFontInfo(fitting).pixelSize() - 1; pixels > 0 && !showsWhole(fitting);
         --pixels) {
        fitting.setPixelSize(pixels);
    }
    if (fitting != font()) {
        setFont(fitting);
    }
}

// Where the line edit lays out its text: the contents less a margin of 2 pixels each side.
QRect TextField::textArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    constexpr int margin = 2;
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(margin, 0, -margin, 0);
}

// As the line edit lays out and scrolls its text: whole when its width, plus a
// pixel for the caret, is within the text area.
bool TextField::showsWhole(const QFont& font) const {
    QTextLayout layout(text(), font, this);
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return !line.isValid() || qRound(line.naturalTextWidth()) + 1 <= textArea().width();
}

void TextField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    fitText();
}

QRect TextField::characterRect(int offset) const {
    const QRect area = textArea();
    const QFontMetrics metrics = fontMetrics();
    const QString shown = text();
    int left = area.left();
    if (alignment() & Qt::AlignHCenter) {
        left += (area.width() - metrics.horizontalAdvance(shown)) / 2;
    }
    const int top = area.top() + (area.height() - metrics.height() + 1) / 2;
    return {left + metrics.horizontalAdvance(shown.left(offset)), top,
            metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height()};
}

// Tab selects the whole text, but only once screen readers have heard of the
// focus, so that they read the field once.
void TextField::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent withoutSelection(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&withoutSelection);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() && !hasSelectedText()) {
                selectWhole();
            }
        },
        Qt::QueuedConnection);
}

void TextField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (isReadOnly() && hasFocus()) {
        QPainter painter(this);
        const QRect caret = cursorRect();
        painter.fillRect(caret.center().x(), caret.top(), 1, caret.height(),
                         palette().color(QPalette::Text));
    }
}
