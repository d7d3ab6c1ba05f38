#pragma once

#include <QBasicTimer>
#include <QFrame>
#include <QHash>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

// A read-only text box after the Windows one: the program writes it, the
// operator can move a caret, select and copy its text. Single-line by
// default; a multi-line box has no scroll bars and wraps its lines at its
// width. Every write by the program shows the box from its start again, with
// no selection; the operator's caret scrolls it (sideways in a single line,
// up and down in a multi-line box) to keep itself in view. The box lays out
// only as much of its text as it shows, counts or walks, so that a box holding
// a long session costs no more than a short one: an append costs its own length.
//
// Lines end at CR LF. A lone CR or LF, like every other control character,
// starts no line and shows as nothing. A line wraps at a blank when the next
// word does not fit, and within a word only when the word is wider than the
// line; blanks at the start of a line stay with the word after them.
//
// Positions are offsets into text(); the caret never stands inside a
// surrogate pair or a CR LF. While an assistive reader is active, the box
// announces its text changes, caret moves and selection changes.
class TextBox : public QFrame {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    void setMultiLine(bool multiLine);
    bool isMultiLine() const { return m_multiLine; }
    // Horizontal placement of a single line that fits; a longer one shows its start.
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }

    QString text() const { return m_text; }
    void setText(const QString &text);
    void append(const QString &text);
    void clear();

    // Displayed lines as the Windows edit control counts them: each wrapped
    // piece, and the empty line after a final line break; an empty box has 1.
    // Lays out the whole text.
    int lineCount() const;
    // lineCount() > limit, laying out no more than limit + 1 lines.
    bool lineCountExceeds(int limit) const;
    // The text of displayed line `index`, control characters included.
    QString lineText(int index) const;
    int lineSpacing() const;
    // Where line `index` is drawn, in the box's coordinates.
    QRect lineRect(int index) const;

    qsizetype cursorPosition() const { return m_caret; }
    // Where the selection began; the caret is its other end.
    qsizetype anchorPosition() const { return m_anchor; }
    // Both ends snap to the nearest position at or before them; the caret comes into view.
    void setSelection(qsizetype anchor, qsizetype caret);
    void setCursorPosition(qsizetype position) { setSelection(position, position); }
    // The selection from its first position to its last; empty when nothing is selected.
    std::pair<qsizetype, qsizetype> selectionRange() const
    {
        return {std::min(m_anchor, m_caret), std::max(m_anchor, m_caret)};
    }
    QString selectedText() const;
    void selectAll();
    void copy() const;

    // Where the character at `position` is drawn, in the box's coordinates,
    // also when it is scrolled out of view; at the end, where the caret stands.
    QRect characterRect(qsizetype position) const;
    // Where the caret is drawn, in the box's coordinates.
    QRect cursorRect() const;
    // The position nearest to a point in the box's coordinates.
    qsizetype positionAt(const QPoint &point) const;
    // The character at `position`: a CR LF and a surrogate pair are one.
    std::pair<qsizetype, qsizetype> characterRange(qsizetype position) const;
    // The displayed line around `position`, with its line break.
    std::pair<qsizetype, qsizetype> lineRange(qsizetype position) const;
    // The word around `position`, or the run of blanks and control characters.
    std::pair<qsizetype, qsizetype> wordRange(qsizetype position) const;
    // Scrolls as little as it takes to show from `from` up to `to`, `from` first.
    void scrollToRange(qsizetype from, qsizetype to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Line {
        qsizetype start;
        qsizetype end;  // the line break, if any, is not part of the line
        qsizetype next; // where the following line starts; -1 for the last line
        bool wrapped() const { return next == end; }
    };
    // A place for the caret: a position, and whether it stands at the end of
    // the wrapped line before it rather than at the start of the next one.
    struct Place {
        qsizetype position = 0;
        bool atLineEnd = false;
    };
    enum class Step { NextChar, PreviousChar, NextWord, PreviousWord, LineStart, LineEnd, TextStart, TextEnd,
                      NextLine, PreviousLine, NextPage, PreviousPage };

    QRect textArea() const;
    qreal lineLeft(const Line &line) const;
    void layOut(qsizetype lines) const;
    void layOutTo(qsizetype position) const;
    Line nextLine(qsizetype start) const;
    int lineOf(Place place) const;
    qsizetype shownEnd(qsizetype from, qsizetype to) const;
    qreal advance(char32_t c) const;
    qreal textWidth(qsizetype from, qsizetype to) const;
    qreal xAt(qsizetype position, const Line &line) const;
    int visibleLines() const;
    int fullLines() const;
    Place placeAt(const QPoint &point) const;
    Place placeInLine(int index, qreal x) const;

    qsizetype nextPosition(qsizetype position) const;
    qsizetype previousPosition(qsizetype position) const;
    qsizetype snapped(qsizetype position) const;
    bool isSeparatorAt(qsizetype position) const;
    Place stepped(Step step, bool select);

    void select(qsizetype anchor, Place caret, bool keepColumn = false);
    void showPlace(Place place);
    void restartCaretBlink();
    void showFromStart();
    void discardLayout();

    bool m_multiLine = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QString m_text;
    qsizetype m_anchor = 0;
    qsizetype m_caret = 0;
    bool m_caretAtLineEnd = false;
    qreal m_column = -1; // where Up and Down aim, kept over a run of them
    bool m_selecting = false;

    // What is in view: the first character of a single line, the first line of a multi-line box.
    qsizetype m_firstChar = 0;
    int m_firstLine = 0;

    QBasicTimer m_blink;
    bool m_caretOn = false;

    // Laid out lazily, from the top, only as far as asked.
    mutable std::vector<Line> m_lines;
    mutable qsizetype m_next = 0;    // where the next line starts
    mutable bool m_complete = false; // the last line reaches the end of the text
    mutable QHash<char32_t, qreal> m_advances;
};

} // namespace platform
