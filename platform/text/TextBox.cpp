/*
 * Draws read-only text by hand and lets it be selected and copied, working from one string, a
 * selection held as two positions in it, and a lazily built list of line ranges. Painting, hit
 * testing and counting ask layOut for the lines they need, and nextLine adds them from the top
 * until the request is met or the text ends. A change of text, mode, size or font drops the list,
 * except that an append gives up just the last line. Measuring goes through one cached advance per
 * code point, so wrapping, highlight and mouse positions agree.
 */
#include "platform/text/TextBox.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <limits>

namespace platform {
namespace {

// Room between the frame and the text: all round in a multi-line box, as
// Qt's text edits have; at the sides of a single line, as Qt's line edit has.
constexpr int Margin = 4;
constexpr int LineMargin = 2;

// Counts DEL as well as everything below U+0020. These have no width in advance() and are removed
// before drawing, so the two must keep using the same test.
bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7F;
}

// The code point at `i` and how many UTF-16 units it takes.
char32_t codePointAt(const QString &text, qsizetype i, qsizetype &units)
{
    const QChar ch = text.at(i);
    if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(ch, text.at(i + 1));
    }
    // A surrogate without its partner is returned as it stands, with one unit, so the callers'
    // loops still move forward.
    units = 1;
    return ch.unicode();
}

QString withoutControls(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (QChar ch : text)
        if (!isControl(ch.unicode()))
            shown.append(ch);
    return shown;
}

// Used for painting and for textArea alike, so the text sits inside the very panel that is drawn.
QStyleOptionFrame linePanel(const QWidget *box)
{
    QStyleOptionFrame panel;
    panel.initFrom(box);
    panel.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, box);
    panel.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    return panel;
}

} // namespace

TextBox::TextBox(QWidget *parent) : QFrame(parent)
{
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
}

void TextBox::setMultiLine(bool multiLine)
{
    m_multiLine = multiLine;
    // A single line draws the style's line-edit panel itself.
    setFrameStyle(multiLine ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    setAutoFillBackground(multiLine);
    discardLayout();
    update();
}

void TextBox::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TextBox::setText(const QString &text)
{
    m_text = text;
    // Positions from the old text could lie past the end of the new one.
    m_anchor = m_caret = 0;
    discardLayout();
    update();
}

void TextBox::append(const QString &text)
{
    if (text.isEmpty())
        return;
    // Only the last line can change: lay it out again from its start.
    if (m_complete) {
        // A complete layout has at least one line, even for empty text, so back() is valid. The
        // old end may turn out differently: a final CR followed by an appended LF becomes a line
        // break, and a word may grow until it wraps.
        m_next = m_lines.back().start;
        m_lines.pop_back();
        m_complete = false;
    }
    m_text += text;
    update();
}

void TextBox::clear()
{
    setText({});
}

int TextBox::lineCount() const
{
    layOut(std::numeric_limits<qsizetype>::max());
    return static_cast<int>(m_lines.size());
}

bool TextBox::lineCountExceeds(int limit) const
{
    layOut(static_cast<qsizetype>(limit) + 1);
    return static_cast<qsizetype>(m_lines.size()) > limit;
}

QString TextBox::lineText(int index) const
{
    layOut(static_cast<qsizetype>(index) + 1);
    if (index < 0 || static_cast<std::size_t>(index) >= m_lines.size())
        return {};
    const Line &line = m_lines[static_cast<std::size_t>(index)];
    return m_text.mid(line.start, line.end - line.start);
}

int TextBox::lineSpacing() const
{
    // The font's own height, without the leading that Qt's text layout adds.
    return QFontMetrics(font()).height();
}

QRect TextBox::lineRect(int index) const
{
    const QRect area = textArea();
    return {area.left(), area.top() + index * lineSpacing(), area.width(), lineSpacing()};
}

QString TextBox::selectedText() const
{
    // A backward drag leaves the caret before the anchor: anchor 7 and caret 3 give the range 3 to
    // 7.
    const auto [from, to] = std::minmax(m_anchor, m_caret);
    return m_text.mid(from, to - from);
}

void TextBox::selectAll()
{
    setSelection(0, m_text.size());
}

void TextBox::copy() const
{
    if (m_anchor != m_caret)
        QGuiApplication::clipboard()->setText(selectedText());
}

QRect TextBox::textArea() const
{
    // No margin is taken at the bottom, so a line can be partly shown there.
    if (m_multiLine)
        return contentsRect().adjusted(Margin, Margin, -Margin, 0);
    // Where Qt's line edit puts its one line: inside the panel, centred in height.
    const QStyleOptionFrame panel = linePanel(this);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const int height = lineSpacing();
    return {r.x() + LineMargin, r.y() + (r.height() - height + 1) / 2, r.width() - 2 * LineMargin, height};
}

// Where a line's text begins: a single line that fits takes the alignment.
qreal TextBox::lineLeft(const Line &line) const
{
    const QRect area = textArea();
    // Asking shownEnd first keeps a long single line from being measured to its end.
    if (m_multiLine || !(m_alignment & (Qt::AlignHCenter | Qt::AlignRight)) || shownEnd(line) < line.end)
        return area.left();
    const qreal spare = area.width() - width(line.start, line.end);
    // shownEnd can reach the end with the last character cut off, which leaves negative spare:
    // four characters of width 10 in an area of 35 give -5, and the text starts at the left.
    if (spare <= 0)
        return area.left();
    // With 100 available and 40 used, right alignment starts 60 in and centring 30 in.
    return area.left() + (m_alignment & Qt::AlignRight ? spare : spare / 2);
}

void TextBox::layOut(qsizetype lines) const
{
    // nextLine yields a line even when the text is empty or ends in CR LF, which is how the empty
    // line gets counted.
    while (!m_complete && static_cast<qsizetype>(m_lines.size()) < lines) {
        qsizetype next = -1;
        m_lines.push_back(nextLine(m_next, next));
        if (next < 0)
            m_complete = true;
        else
            m_next = next;
    }
}

// One displayed line from `start`; `next` is where the following line starts,
// or -1 when this line reaches the end of the text.
TextBox::Line TextBox::nextLine(qsizetype start, qsizetype &next) const
{
    const qsizetype n = m_text.size();
    if (!m_multiLine) {
        next = -1;
        return {start, n};
    }
    const qreal limit = textArea().width();
    qreal x = 0;
    qsizetype afterBlanks = -1; // a break after blanks that follow ink on this line
    bool ink = false;
    qsizetype i = start;
    while (i < n) {
        if (m_text.at(i) == u'\r' && i + 1 < n && m_text.at(i + 1) == u'\n') {
            next = i + 2;
            return {start, i};
        }
        qsizetype units = 1;
        const char32_t c = codePointAt(m_text, i, units);
        const qreal w = advance(c);
        if (c == U' ') {
            // Blanks never wrap: they hang past the edge.
            x += w;
            i += units;
            if (ink)
                afterBlanks = i;
            continue;
        }
        // Example with a limit of 50 and 10 for each character: in "ab cdef" the e would reach 60,
        // so the line is "ab " and the next starts at 3; "abcdefg" has no blank and is cut at 5.
        // Requiring i > start puts at least one character on a line, without which a very narrow
        // box would never advance past it.
        if (w > 0 && x + w > limit && i > start) {
            next = afterBlanks > 0 ? afterBlanks : i;
            return {start, next};
        }
        ink = ink || w > 0;
        x += w;
        i += units;
    }
    next = -1;
    return {start, n};
}

// The end of what a line shows: a single line, blanks hanging at the edge
// and a glyph wider than the box run past it.
qsizetype TextBox::shownEnd(const Line &line) const
{
    const qreal limit = textArea().width();
    qreal x = 0;
    qsizetype i = line.start;
    // Stops after the character that crosses the limit: with 10 for each and a limit of 25, three
    // are returned, the third partly visible.
    while (i < line.end && x <= limit) {
        qsizetype units = 1;
        x += advance(codePointAt(m_text, i, units));
        i += units;
    }
    return i;
}

// The cache holds for one font; changeEvent empties it when the font changes.
qreal TextBox::advance(char32_t c) const
{
    if (isControl(c))
        return 0;
    const auto it = m_advances.constFind(c);
    if (it != m_advances.constEnd())
        return *it;
    const qreal w = QFontMetricsF(font()).horizontalAdvance(QString::fromUcs4(&c, 1));
    m_advances.insert(c, w);
    return w;
}

qreal TextBox::width(qsizetype from, qsizetype to) const
{
    qreal w = 0;
    for (qsizetype i = from; i < to;) {
        qsizetype units = 1;
        w += advance(codePointAt(m_text, i, units));
        i += units;
    }
    return w;
}

int TextBox::visibleLines() const
{
    if (!m_multiLine)
        return 1;
    const int height = textArea().height();
    // Rounds up so that a partly visible last line is included: height 50 with spacing 16 gives 4.
    return height > 0 ? (height + lineSpacing() - 1) / lineSpacing() : 0;
}

qsizetype TextBox::positionAt(const QPoint &point) const
{
    layOut(visibleLines());
    const int shown = std::min(visibleLines(), static_cast<int>(m_lines.size()));
    if (shown == 0)
        return 0;
    const QRect area = textArea();
    // Points above the text take the first shown line and points below it the last.
    const int row = std::clamp(point.y() < area.top() ? 0 : (point.y() - area.top()) / lineSpacing(), 0, shown - 1);
    const Line &line = m_lines[static_cast<std::size_t>(row)];
    qreal x = lineLeft(line);
    const qsizetype end = shownEnd(line);
    for (qsizetype i = line.start; i < end;) {
        qsizetype units = 1;
        const qreal w = advance(codePointAt(m_text, i, units));
        // The nearer edge wins: with x at 4 and a width of 10, a point at 8 gives the position
        // before the character and 9 the one after it.
        if (point.x() < x + w / 2)
            return i;
        x += w;
        i += units;
    }
    return end;
}

void TextBox::setSelection(qsizetype anchor, qsizetype caret)
{
    if (anchor == m_anchor && caret == m_caret)
        return;
    m_anchor = anchor;
    m_caret = caret;
    update();
}

void TextBox::discardLayout()
{
    // m_next must go back together with the lines, or layout would resume partway through the
    // text.
    m_lines.clear();
    m_next = 0;
    m_complete = false;
}

void TextBox::paintEvent(QPaintEvent *event)
{
    if (m_multiLine)
        QFrame::paintEvent(event);
    QPainter painter(this);
    if (m_multiLine) {
        painter.setClipRect(contentsRect());
    } else {
        const QStyleOptionFrame panel = linePanel(this);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        painter.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &panel, this));
    }
    const int ascent = QFontMetrics(font()).ascent();
    const auto [selFrom, selTo] = std::minmax(m_anchor, m_caret);

    layOut(visibleLines());
    const int shown = std::min(visibleLines(), static_cast<int>(m_lines.size()));
    for (int row = 0; row < shown; ++row) {
        const QRect r = lineRect(row);
        if (!r.intersects(event->rect()))
            continue;
        const Line &line = m_lines[static_cast<std::size_t>(row)];
        const qsizetype end = shownEnd(line);
        const QString text = withoutControls(QStringView(m_text).mid(line.start, end - line.start));
        const qreal left = lineLeft(line);
        const QPointF baseline(left, r.top() + ascent);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(baseline, text);

        const qsizetype from = std::max(selFrom, line.start), to = std::min(selTo, end);
        if (from >= to)
            continue;
        const qreal x0 = left + width(line.start, from), x1 = left + width(line.start, to);
        const QRectF highlight(x0, r.top(), x1 - x0, r.height());
        painter.fillRect(highlight, palette().brush(QPalette::Highlight));
        painter.save();
        // The whole line is drawn again, clipped to the highlight, so that selected characters
        // keep exactly the places they had in the first pass.
        painter.setClipRect(highlight, Qt::IntersectClip);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(baseline, text);
        painter.restore();
    }
}

void TextBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    discardLayout();
}

void TextBox::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_advances.clear();
        discardLayout();
    }
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    const qsizetype at = positionAt(event->position().toPoint());
    setSelection(event->modifiers() & Qt::ShiftModifier ? m_anchor : at, at);
    m_selecting = true;
}

void TextBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_selecting && (event->buttons() & Qt::LeftButton))
        setSelection(m_anchor, positionAt(event->position().toPoint()));
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_selecting)
        return;
    m_selecting = false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Where the platform has a separate mouse selection, as X11 does, a finished drag fills it and
    // leaves the ordinary clipboard alone.
    if (m_anchor != m_caret && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The word under the pointer: up to blanks and line ends.
    const qsizetype at = positionAt(event->position().toPoint());
    const auto isSeparator = [this](qsizetype i) {
        const QChar ch = m_text.at(i);
        return ch == u' ' || ch == u'\r' || ch == u'\n';
    };
    // In "ab cd" position 2 has a blank on its right, so only from moves and "ab" is selected;
    // between two separators the selection is empty.
    qsizetype from = at, to = at;
    while (from > 0 && !isSeparator(from - 1))
        --from;
    while (to < m_text.size() && !isSeparator(to))
        ++to;
    setSelection(from, to);
    // Lets a drag extend from the start of the word, and lets the release hand the word to the
    // mouse selection.
    m_selecting = true;
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else
        QFrame::keyPressEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    // Qt's own texts, so that its translation applies.
    QMenu menu(this);
    // The context and source text are the catalogue's keys and have to match Qt's exactly.
    QAction *copyAction = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this,
                                         &TextBox::copy);
    copyAction->setEnabled(m_anchor != m_caret);
    menu.addSeparator();
    menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this, &TextBox::selectAll);
    menu.exec(event->globalPos());
}

} // namespace platform
