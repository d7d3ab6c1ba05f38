#pragma once

#include <QFrame>
#include <QHash>
#include <QString>

#include <vector>

namespace platform {

// A read-only text box after the Windows one: the program writes it, the
// operator can select and copy its text. Single-line by default; a
// multi-line box has no scroll bars and wraps its lines at its width. Either
// shows its text from the start, and lays out only as much of it as it shows
// or counts, so that a box holding a long session costs no more than a short
// one: an append costs its own length.
//
// Lines end at CR LF. A lone CR or LF, like every other control character,
// starts no line and shows as nothing. A line wraps at a blank when the next
// word does not fit, and within a word only when the word is wider than the
// line; blanks at the start of a line stay with the word after them.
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

    QString selectedText() const;
    void selectAll();
    void copy() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Line {
        qsizetype start;
        qsizetype end; // the line break, if any, is not part of the line
    };

    QRect textArea() const;
    qreal lineLeft(const Line &line) const;
    void layOut(qsizetype lines) const;
    Line nextLine(qsizetype start, qsizetype &next) const;
    qsizetype shownEnd(const Line &line) const;
    qreal advance(char32_t c) const;
    qreal width(qsizetype from, qsizetype to) const;
    int visibleLines() const;
    qsizetype positionAt(const QPoint &point) const;
    void setSelection(qsizetype anchor, qsizetype caret);
    void discardLayout();

    bool m_multiLine = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QString m_text;
    qsizetype m_anchor = 0;
    qsizetype m_caret = 0;
    bool m_selecting = false;

    // Laid out lazily, from the top, only as far as asked.
    mutable std::vector<Line> m_lines;
    mutable qsizetype m_next = 0;    // where the next line starts
    mutable bool m_complete = false; // the last line reaches the end of the text
    mutable QHash<char32_t, qreal> m_advances;
};

} // namespace platform
