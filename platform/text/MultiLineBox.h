#pragma once

#include <QFrame>
#include <QHash>
#include <QString>

#include <vector>

namespace platform {

// A read-only multi-line text box after the Windows edit control: no scroll
// bars, lines wrap at the box's width, the text shows from its first line and
// the operator can select and copy it. Text is only ever appended or cleared,
// so earlier text is kept exactly as given and laying it out stops below what
// the box shows: an append costs its own length, not the box's.
//
// Lines end at CR LF. A lone CR or LF, like every other control character,
// starts no line and shows as nothing. A line wraps at a blank when the next
// word does not fit, and within a word only when the word is wider than the
// line.
class MultiLineBox : public QFrame {
    Q_OBJECT
public:
    explicit MultiLineBox(QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void append(const QString &text);
    void clear();

    // Displayed lines as the edit control counts them: each wrapped piece, and
    // the empty line after a final line break; an empty box has 1. Lays out
    // the whole text.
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
    qreal lineWidth() const;
    void layOut(qsizetype lines) const;
    Line nextLine(qsizetype start, qsizetype &next) const;
    qreal advance(char32_t c) const;
    qreal width(qsizetype from, qsizetype to) const;
    int visibleLines() const;
    qsizetype positionAt(const QPoint &point) const;
    void setSelection(qsizetype anchor, qsizetype caret);
    void discardLayout();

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
