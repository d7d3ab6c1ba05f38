/*
 * Shows a read-only text, wrapped over several lines or kept on one, and moves a caret and a
 * selection through it. Layout is lazy: layOut() stores the lines that nextLine() finds, from the
 * top down, and whoever needs a line asks for it first. Mouse and keys are turned into a Place by
 * placeAt() or stepped(), and select() stores it, scrolls to it and tells accessibility clients.
 * What is in view starts at m_firstLine in a multi-line box and at m_firstChar in a single line. A
 * new text, width, font or mode discards the layout, while append() gives up only the last line.
 */
#include "platform/text/TextBox.h"

#include "platform/text/TextBoxAccessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Room between the frame and the text: all round in a multi-line box, as
// Qt's text edits have; at the sides of a single line, as Qt's line edit has.
constexpr int Margin = 4;
constexpr int LineMargin = 2;

// These characters get no width in advance() and are left out of the drawing, and the two must
// agree. A tab is one of them.
bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7F;
}

// The code point at `i` and how many UTF-16 units it takes.
char32_t codePointAt(const QString &text, qsizetype i, qsizetype &units)
{
    const QChar ch = text.at(i);
    // Half a pair on its own falls through as one unit, so a caller that steps by `units` moves on
    // whatever the text holds.
    if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(ch, text.at(i + 1));
    }
    units = 1;
    return ch.unicode();
}

// Drops just the characters that advance() measures as 0, so the drawn string is as wide as the
// measured one. Surrogates are never in that range, so pairs stay whole.
QString withoutControls(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (QChar ch : text)
        if (!isControl(ch.unicode()))
            shown.append(ch);
    return shown;
}

// textArea() and paintEvent() both take the panel from here, so the text sits inside the very
// panel that is drawn. The flags are added after initFrom(), which sets the state anew.
QStyleOptionFrame linePanel(const QWidget *box)
{
    QStyleOptionFrame panel;
    panel.initFrom(box);
    panel.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, box);
    panel.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    return panel;
}

// Accessibility events count in int; a larger position stops at the maximum instead of wrapping
// round to a negative one.
int offset(qsizetype position)
{
    return static_cast<int>(std::min<qsizetype>(position, std::numeric_limits<int>::max()));
}

} // namespace

TextBox::TextBox(QWidget *parent) : QFrame(parent)
{
    // A static's initialiser runs once, so the factory is installed with the first box and not
    // again with later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(&TextBoxAccessible::create);
        return true;
    }();
    Q_UNUSED(accessible);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
}

void TextBox::setMultiLine(bool multiLine)
{
    m_multiLine = multiLine;
    // A single line draws the style's line-edit panel itself.
    setFrameStyle(multiLine ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    // A single line's background comes with the panel that paintEvent() draws.
    setAutoFillBackground(multiLine);
    // Goes before showFromStart(), which lays out the first line again and has to do so in the new
    // mode.
    discardLayout();
    showFromStart();
    update();
}

void TextBox::setAlignment(Qt::Alignment alignment)
{
    // Vertical flags are dropped: textArea() alone settles the height of the text. lineLeft()
    // applies the rest to a single line only.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TextBox::setText(const QString &text)
{
    const QString old = m_text;
    m_text = text;
    // The stored lines are offsets into the old text, so they go before anything asks for a line
    // again.
    discardLayout();
    // An unchanged text sends no event, yet the view and the caret still go back to the start
    // below.
    if (QAccessible::isActive() && old != text) {
        if (old.isEmpty()) {
            QAccessibleTextInsertEvent event(this, 0, text);
            QAccessible::updateAccessibility(&event);
        } else if (text.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, 0, old);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(this, 0, old, text);
            QAccessible::updateAccessibility(&event);
        }
    }
    showFromStart();
    update();
}

void TextBox::append(const QString &text)
{
    if (text.isEmpty())
        return;
    // Only the last line can change: lay it out again from its start.
    if (m_complete) {
        m_next = m_lines.back().start;
        m_lines.pop_back();
        m_complete = false;
    }
    // The event needs the place of the insertion, which is the length before the text grows.
    const qsizetype at = m_text.size();
    m_text += text;
    if (QAccessible::isActive()) {
        QAccessibleTextInsertEvent event(this, offset(at), text);
        QAccessible::updateAccessibility(&event);
    }
    showFromStart();
    update();
}

void TextBox::clear()
{
    setText({});
}

int TextBox::lineCount() const
{
    // No text has this many lines, so the loop runs until the text ends. An empty text still gives
    // one line, from 0 to 0.
    layOut(std::numeric_limits<qsizetype>::max());
    return static_cast<int>(m_lines.size());
}

bool TextBox::lineCountExceeds(int limit) const
{
    // One line more than the limit settles the question, however long the text is. Widening before
    // the addition keeps the largest int from overflowing.
    layOut(static_cast<qsizetype>(limit) + 1);
    return static_cast<qsizetype>(m_lines.size()) > limit;
}

QString TextBox::lineText(int index) const
{
    // A negative index lays out nothing and is caught by the test below before it is cast.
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
    return {area.left(), area.top() + (index - m_firstLine) * lineSpacing(), area.width(), lineSpacing()};
}

void TextBox::setSelection(qsizetype anchor, qsizetype caret)
{
    // select() takes positions as they come, so the program's are snapped here. Where a line
    // wraps, `false` puts the caret at the start of the following line.
    select(snapped(anchor), {snapped(caret), false});
}

QString TextBox::selectedText() const
{
    const auto [from, to] = selectionRange();
    return m_text.mid(from, to - from);
}

void TextBox::selectAll()
{
    // The caret goes to the end of the text, so a multi-line box is laid out in full and scrolls
    // there.
    select(0, {m_text.size(), false});
}

void TextBox::copy() const
{
    // Without a selection the clipboard keeps what it holds.
    if (m_anchor != m_caret)
        QGuiApplication::clipboard()->setText(selectedText());
}

QRect TextBox::characterRect(qsizetype position) const
{
    position = snapped(position);
    const int index = lineOf({position, false});
    const Line &line = m_lines[static_cast<std::size_t>(index)];
    const QRect r = lineRect(index);
    const qreal x = xAt(position, line);
    // A CR LF belongs to the line it ends, so a position on the break is measured too. It has no
    // width, and the rectangle is then one pixel wide, as it is at the end of the text.
    const qsizetype end = line.next < 0 ? line.end : line.next;
    const qreal w = position < end ? textWidth(position, nextPosition(position)) : 0;
    return {static_cast<int>(std::floor(x)), r.top(), std::max(1, static_cast<int>(std::ceil(w))), r.height()};
}

qsizetype TextBox::positionAt(const QPoint &point) const
{
    return placeAt(point).position;
}

std::pair<qsizetype, qsizetype> TextBox::characterRange(qsizetype position) const
{
    position = snapped(position);
    return {position, nextPosition(position)};
}

// The range takes in the line break, so the ranges of successive lines meet without a gap: in
// "ab\r\ncd" positions 0 to 3 give 0 to 4, and 4 to 6 give 4 to 6.
std::pair<qsizetype, qsizetype> TextBox::lineRange(qsizetype position) const
{
    const Line &line = m_lines[static_cast<std::size_t>(lineOf({snapped(position), false}))];
    return {line.start, line.next < 0 ? line.end : line.next};
}

std::pair<qsizetype, qsizetype> TextBox::wordRange(qsizetype position) const
{
    const qsizetype n = m_text.size();
    position = snapped(position);
    // There is no character at the end to classify, and isSeparatorAt() must not be asked there.
    if (position >= n)
        return {n, n};
    // A run of separators counts as a word of its own: in "ab  cd" position 3 gives 2 to 4.
    const bool separator = isSeparatorAt(position);
    qsizetype from = position, to = position;
    while (from > 0 && isSeparatorAt(previousPosition(from)) == separator)
        from = previousPosition(from);
    while (to < n && isSeparatorAt(to) == separator)
        to = nextPosition(to);
    return {from, to};
}

void TextBox::scrollToRange(qsizetype from, qsizetype to)
{
    // The start is shown last, so it wins when the range is larger than the view. The caret and
    // the selection stay where they are.
    showPlace({snapped(to), false});
    showPlace({snapped(from), false});
    update();
}

QRect TextBox::textArea() const
{
    // There is no margin at the bottom, where a last line may show in part.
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
    // A text that is scrolled or too long starts at the left edge. shownEnd() stops about one box
    // width in, so a long text is not measured to its end just to learn that it does not fit.
    if (m_multiLine || m_firstChar > 0 || !(m_alignment & (Qt::AlignHCenter | Qt::AlignRight)) ||
        shownEnd(line.start, line.end) < line.end)
        return area.left();
    // Can still be negative, because shownEnd() counts a glyph that crosses the edge as shown.
    const qreal spare = area.width() - textWidth(line.start, line.end);
    if (spare <= 0)
        return area.left();
    return area.left() + (m_alignment & Qt::AlignRight ? spare : spare / 2);
}

// `lines` is a total counted from the top, not a number to add, so asking again for lines already
// there costs nothing. Adding lines can move the stored ones in memory: take a reference into
// m_lines only after the last call that may lay out more.
void TextBox::layOut(qsizetype lines) const
{
    while (!m_complete && static_cast<qsizetype>(m_lines.size()) < lines) {
        m_lines.push_back(nextLine(m_next));
        if (m_lines.back().next < 0)
            m_complete = true;
        else
            m_next = m_lines.back().next;
    }
}

// As far as the line that holds `position`.
void TextBox::layOutTo(qsizetype position) const
{
    // A position equal to m_next begins a line not laid out yet, so that line is needed too. There
    // is at least one line afterwards, which lets callers index m_lines.
    while (!m_complete && (m_lines.empty() || m_next <= position))
        layOut(static_cast<qsizetype>(m_lines.size()) + 1);
}

// The displayed line that begins at `start`.
TextBox::Line TextBox::nextLine(qsizetype start) const
{
    const qsizetype n = m_text.size();
    // Here a CR LF breaks nothing; it stays in the line and shows as nothing.
    if (!m_multiLine)
        return {start, n, -1};
    const qreal limit = textArea().width();
    qreal x = 0;
    qsizetype afterBlanks = -1; // a break after blanks that follow ink on this line
    bool ink = false;
    qsizetype i = start;
    while (i < n) {
        // The line ends before the CR and the next begins after the LF: "ab\r\ncd" gives 0 to 2,
        // then 4. A CR LF that ends the text leaves `next` at n, from where one more, empty line
        // follows.
        if (m_text.at(i) == u'\r' && i + 1 < n && m_text.at(i + 1) == u'\n')
            return {start, i, i + 2};
        qsizetype units = 1;
        const char32_t c = codePointAt(m_text, i, units);
        const qreal w = advance(c);
        if (c == U' ') {
            // Blanks never wrap: they hang past the edge.
            x += w;
            i += units;
            // Blanks that lead a line offer no break, or a long word after them would leave a line
            // of blanks alone.
            if (ink)
                afterBlanks = i;
            continue;
        }
        // A line takes at least one character, so layout moves on even when the box is narrower
        // than a glyph. Characters without width never wrap.
        if (w > 0 && x + w > limit && i > start) {
            // With room for six equal characters, "one two" breaks at 4, after the blank, and
            // "abcdefgh" at 6, within the word.
            const qsizetype at = afterBlanks > 0 ? afterBlanks : i;
            return {start, at, at};
        }
        ink = ink || w > 0;
        x += w;
        i += units;
    }
    return {start, n, -1};
}

// The index of the displayed line where a caret at `place` stands.
int TextBox::lineOf(Place place) const
{
    layOutTo(place.position);
    // Finds the first line that starts after the position; the one before it holds the position.
    // This relies on the starts rising from line to line.
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), place.position,
                                        [](qsizetype position, const Line &line) { return position < line.start; });
    auto index = static_cast<int>(after - m_lines.begin()) - 1;
    if (place.atLineEnd && index > 0) {
        const Line &before = m_lines[static_cast<std::size_t>(index - 1)];
        if (before.wrapped() && before.end == place.position)
            --index;
    }
    return std::max(index, 0);
}

// The end of what fits from `from` on: blanks hanging at the edge and a glyph
// wider than the box run past it.
qsizetype TextBox::shownEnd(qsizetype from, qsizetype to) const
{
    const qreal limit = textArea().width();
    qreal x = 0;
    qsizetype i = from;
    // The glyph that crosses the edge is still counted: glyphs 30 wide in a width of 100 give
    // four, and painting clips the fourth.
    while (i < to && x <= limit) {
        qsizetype units = 1;
        x += advance(codePointAt(m_text, i, units));
        i += units;
    }
    return std::min(i, to);
}

qreal TextBox::advance(char32_t c) const
{
    if (isControl(c))
        return 0;
    // Widths are kept for each code point and hold for the current font only; changeEvent()
    // empties the table. Wrapping, hit testing and the caret all add up these same numbers.
    const auto it = m_advances.constFind(c);
    if (it != m_advances.constEnd())
        return *it;
    const qreal w = QFontMetricsF(font()).horizontalAdvance(QString::fromUcs4(&c, 1));
    m_advances.insert(c, w);
    return w;
}

// `from` must lie between whole characters, or half a surrogate pair would be measured by itself.
// A CR LF adds nothing.
qreal TextBox::textWidth(qsizetype from, qsizetype to) const
{
    qreal w = 0;
    for (qsizetype i = from; i < to;) {
        qsizetype units = 1;
        w += advance(codePointAt(m_text, i, units));
        i += units;
    }
    return w;
}

// Where `position` on `line` is drawn; a single line counts from what is in view.
qreal TextBox::xAt(qsizetype position, const Line &line) const
{
    if (m_multiLine || m_firstChar == 0)
        return lineLeft(line) + textWidth(line.start, position);
    const qreal left = textArea().left();
    // A position scrolled out on the left gets an x left of the text area.
    return position >= m_firstChar ? left + textWidth(m_firstChar, position) : left - textWidth(position, m_firstChar);
}

// Lines shown, the last perhaps in part.
int TextBox::visibleLines() const
{
    if (!m_multiLine)
        return 1;
    const int height = textArea().height();
    // Rounds up: a height of 100 with a spacing of 16 gives 7 lines here and 6 in fullLines().
    return height > 0 ? (height + lineSpacing() - 1) / lineSpacing() : 0;
}

// Lines shown whole: the caret's line is kept among them.
int TextBox::fullLines() const
{
    // At least 1, so that paging still moves and showPlace() still finds a line to show in a box
    // lower than one line.
    return m_multiLine ? std::max(1, textArea().height() / lineSpacing()) : 1;
}

TextBox::Place TextBox::placeAt(const QPoint &point) const
{
    // Makes sure there is a first line, which the single-line branch reads below.
    layOut(1);
    if (m_multiLine) {
        // Above or below the box is the line before or after what it shows.
        const int dy = point.y() - textArea().top(), spacing = lineSpacing();
        // Division rounds towards zero, so rows above the top are worked out apart to round away
        // from it: with a spacing of 16, a dy of -1 or -16 is one row up and -17 is two.
        const int row = std::max(0, m_firstLine + (dy >= 0 ? dy / spacing : -((spacing - 1 - dy) / spacing)));
        layOut(static_cast<qsizetype>(row) + 1);
        // Below the last line the last line is taken.
        return placeInLine(std::min(row, static_cast<int>(m_lines.size()) - 1), point.x());
    }
    // Left of the box is the character before what it shows.
    if (point.x() < textArea().left() && m_firstChar > 0)
        return {previousPosition(m_firstChar), false};
    const qsizetype n = m_text.size();
    qreal x = lineLeft(m_lines.front());
    for (qsizetype i = m_firstChar; i < n;) {
        const qsizetype next = nextPosition(i);
        const qreal w = textWidth(i, next);
        // The middle of a glyph decides: left of it the caret goes before the character, otherwise
        // the search goes on.
        if (point.x() < x + w / 2)
            return {i, false};
        x += w;
        i = next;
    }
    return {n, false};
}

// The place on displayed line `index` nearest to `x`.
TextBox::Place TextBox::placeInLine(int index, qreal x) const
{
    const Line &line = m_lines[static_cast<std::size_t>(index)];
    qreal left = lineLeft(line);
    for (qsizetype i = line.start; i < line.end;) {
        const qsizetype next = std::min(nextPosition(i), line.end);
        const qreal w = textWidth(i, next);
        if (x < left + w / 2)
            return {i, false};
        left += w;
        i = next;
    }
    // Right of a wrapped line the position is also the start of the next one; the flag keeps the
    // caret on this line.
    return {line.end, line.wrapped()};
}

QRect TextBox::cursorRect() const
{
    const int index = lineOf({m_caret, m_caretAtLineEnd});
    const QRect r = lineRect(index);
    const int x = static_cast<int>(std::floor(xAt(m_caret, m_lines[static_cast<std::size_t>(index)])));
    return {x, r.top(), style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this), r.height()};
}

// The next place for the caret: a CR LF and a surrogate pair are one step.
qsizetype TextBox::nextPosition(qsizetype position) const
{
    const qsizetype n = m_text.size();
    // Stays at the end, and previousPosition() at 0, so loops built on these two need their own
    // bounds to stop.
    if (position >= n)
        return n;
    const QChar ch = m_text.at(position);
    if (position + 1 < n && ((ch == u'\r' && m_text.at(position + 1) == u'\n') ||
                             (ch.isHighSurrogate() && m_text.at(position + 1).isLowSurrogate())))
        return position + 2;
    return position + 1;
}

qsizetype TextBox::previousPosition(qsizetype position) const
{
    if (position <= 0)
        return 0;
    if (position >= 2) {
        const QChar ch = m_text.at(position - 1), before = m_text.at(position - 2);
        if ((ch == u'\n' && before == u'\r') || (ch.isLowSurrogate() && before.isHighSurrogate()))
            return position - 2;
    }
    return position - 1;
}

// `position` within the text, moved back off the middle of a CR LF or a surrogate pair.
qsizetype TextBox::snapped(qsizetype position) const
{
    // Clamped first, so the reads below stay within the text. In "a\r\nb" 2 becomes 1, 99 becomes
    // 4 and -5 becomes 0.
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    if (position > 0 && position < m_text.size()) {
        const QChar ch = m_text.at(position), before = m_text.at(position - 1);
        if ((ch == u'\n' && before == u'\r') || (ch.isLowSurrogate() && before.isHighSurrogate()))
            return position - 1;
    }
    return position;
}

bool TextBox::isSeparatorAt(qsizetype position) const
{
    // Controls separate words too. The position must be below the length of the text.
    const QChar ch = m_text.at(position);
    return ch.isSpace() || isControl(ch.unicode());
}

// Works out where a key leads but leaves the caret to select(). It does record the column for
// vertical steps, and a page step already scrolls the view.
TextBox::Place TextBox::stepped(Step step, bool extend)
{
    const qsizetype n = m_text.size();
    const Place here {m_caret, m_caretAtLineEnd};
    const auto [from, to] = selectionRange();
    qsizetype i = m_caret;
    switch (step) {
    case Step::NextChar:
        // With a selection and no Shift, the step only collapses it to the end it heads for.
        return {!extend && from != to ? to : nextPosition(m_caret), false};
    case Step::PreviousChar:
        return {!extend && from != to ? from : previousPosition(m_caret), false};
    case Step::NextWord:
        // Leaves the current word, then the separators after it: in "one two" 1 leads to 4. The
        // way back skips separators first, so 5 leads to 4 and 4 to 0.
        while (i < n && !isSeparatorAt(i))
            i = nextPosition(i);
        while (i < n && isSeparatorAt(i))
            i = nextPosition(i);
        return {i, false};
    case Step::PreviousWord:
        while (i > 0 && isSeparatorAt(previousPosition(i)))
            i = previousPosition(i);
        while (i > 0 && !isSeparatorAt(previousPosition(i)))
            i = previousPosition(i);
        return {i, false};
    case Step::LineStart:
        // lineOf() heeds the line-end flag, so from the end of a wrapped line this goes to that
        // line's start, not to the next line's.
        return {m_lines[static_cast<std::size_t>(lineOf(here))].start, false};
    case Step::LineEnd: {
        const Line &line = m_lines[static_cast<std::size_t>(lineOf(here))];
        return {line.end, line.wrapped()};
    }
    case Step::TextStart:
        return {0, false};
    case Step::TextEnd:
        return {n, false};
    case Step::NextLine:
    case Step::PreviousLine:
    case Step::NextPage:
    case Step::PreviousPage:
        break;
    }

    // Up and down keep to the column where the run of them began.
    const int line = lineOf(here);
    if (m_column < 0)
        m_column = xAt(m_caret, m_lines[static_cast<std::size_t>(line)]);
    const bool page = step == Step::NextPage || step == Step::PreviousPage;
    const int lines = page ? fullLines() : 1;
    const int delta = step == Step::NextLine || step == Step::NextPage ? lines : -lines;
    int target = std::max(0, line + delta);
    // Lays out before limiting the target, since m_lines may not reach that far yet.
    layOut(static_cast<qsizetype>(target) + 1);
    target = std::min(target, static_cast<int>(m_lines.size()) - 1);
    if (page) {
        // A page turns the view with the caret, as far as there are lines.
        layOut(static_cast<qsizetype>(m_firstLine) + delta + fullLines());
        // The highest first line that still fills the view: of 20 lines with 6 in view it is 14,
        // so a page down from 12 stops there.
        const int last = static_cast<int>(m_lines.size()) - fullLines();
        m_firstLine = std::clamp(m_firstLine + (target - line), 0, std::max(0, last));
    }
    // On the first or last line the caret stays put instead of being placed by the column again.
    return target == line ? here : placeInLine(target, m_column);
}

// Every caret move and selection change, the operator's and the program's.
void TextBox::select(qsizetype anchor, Place caret, bool keepColumn)
{
    if (!keepColumn)
        m_column = -1;
    // Taken before the members change, to tell below what did.
    const auto [oldFrom, oldTo] = selectionRange();
    const qsizetype oldCaret = m_caret;
    m_anchor = anchor;
    m_caret = caret.position;
    // A single line never wraps, so there the flag would mean nothing.
    m_caretAtLineEnd = m_multiLine && caret.atLineEnd;
    showPlace({m_caret, m_caretAtLineEnd});
    restartCaretBlink();
    update();
    if (!QAccessible::isActive())
        return;
    const auto [from, to] = selectionRange();
    // Without a selection the range is just the caret and moves with it, so an event goes out only
    // if something was or is selected.
    if ((from != oldFrom || to != oldTo) && (from != to || oldFrom != oldTo)) {
        QAccessibleTextSelectionEvent event(this, offset(from), offset(to));
        event.setCursorPosition(offset(m_caret));
        QAccessible::updateAccessibility(&event);
    }
    if (m_caret != oldCaret) {
        QAccessibleTextCursorEvent event(this, offset(m_caret));
        QAccessible::updateAccessibility(&event);
    }
}

// Scrolls as little as it takes to bring `place` into view.
void TextBox::showPlace(Place place)
{
    if (m_multiLine) {
        const int line = lineOf(place);
        if (line < m_firstLine)
            m_firstLine = line;
        else if (line >= m_firstLine + fullLines())
            m_firstLine = line - fullLines() + 1;
        return;
    }
    if (place.position < m_firstChar) {
        m_firstChar = place.position;
        return;
    }
    // Back from the place as far as fits, with room for the caret.
    const qreal room = textArea().width() - style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    qreal w = 0;
    qsizetype first = place.position;
    // Reaching m_firstChar means the place is already in view and nothing scrolls. Otherwise, with
    // characters 10 wide and room for 50, place 8 makes character 3 the first.
    while (first > m_firstChar) {
        const qsizetype before = previousPosition(first);
        w += textWidth(before, first);
        if (w > room)
            break;
        first = before;
    }
    m_firstChar = first;
}

void TextBox::restartCaretBlink()
{
    m_caretOn = true;
    // The flash time covers the caret's on and off phases, so the timer runs at half of it. Below
    // 2, which includes 0 for no blinking, the caret stays on.
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash >= 2)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

// What the program's writes leave: the start in view, the caret before it, no selection.
void TextBox::showFromStart()
{
    m_firstChar = 0;
    m_firstLine = 0;
    // Position 0 needs the first line only, so writing text does not lay out the rest.
    select(0, {0, false});
}

void TextBox::discardLayout()
{
    // These three describe one state and are reset together. The widths in m_advances depend on
    // the font alone and stay.
    m_lines.clear();
    m_next = 0;
    m_complete = false;
}

void TextBox::paintEvent(QPaintEvent *event)
{
    // Runs before the painter below exists, since a widget can have only one active painter at a
    // time.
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
    const auto [selFrom, selTo] = selectionRange();

    // Lays out no further than the view reaches, however long the text is.
    layOut(static_cast<qsizetype>(m_firstLine) + visibleLines());
    const int shown = std::min(m_firstLine + visibleLines(), static_cast<int>(m_lines.size()));
    for (int row = m_firstLine; row < shown; ++row) {
        const QRect r = lineRect(row);
        if (!r.intersects(event->rect()))
            continue;
        const Line &line = m_lines[static_cast<std::size_t>(row)];
        const qsizetype start = m_multiLine ? line.start : m_firstChar;
        const qsizetype end = shownEnd(start, line.end);
        // The positions still count the controls that are dropped here; the x values agree because
        // those have no width.
        const QString text = withoutControls(QStringView(m_text).mid(start, end - start));
        const qreal left = xAt(start, line);
        const QPointF baseline(left, r.top() + ascent);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(baseline, text);

        const qsizetype from = std::max(selFrom, start), to = std::min(selTo, end);
        if (from >= to)
            continue;
        const qreal x0 = left + textWidth(start, from), x1 = left + textWidth(start, to);
        const QRectF highlight(x0, r.top(), x1 - x0, r.height());
        painter.fillRect(highlight, palette().brush(QPalette::Highlight));
        painter.save();
        // The same string is drawn again at the same baseline and clipped to the highlight, so
        // selected glyphs do not shift against their neighbours.
        painter.setClipRect(highlight, Qt::IntersectClip);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(baseline, text);
        painter.restore();
    }
    if (m_caretOn && hasFocus())
        painter.fillRect(cursorRect(), palette().color(QPalette::Text));
}

void TextBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The width decides where lines wrap.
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

void TextBox::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    restartCaretBlink();
    update();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    m_blink.stop();
    m_caretOn = false;
    update();
}

void TextBox::timerEvent(QTimerEvent *event)
{
    // Timers other than the caret's belong to the base class.
    if (event->timerId() != m_blink.timerId()) {
        QFrame::timerEvent(event);
        return;
    }
    m_caretOn = !m_caretOn;
    update(cursorRect());
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    const Place at = placeAt(event->position().toPoint());
    // Shift keeps the old anchor and so extends the selection; a plain click puts both ends at the
    // pointer.
    select(event->modifiers() & Qt::ShiftModifier ? m_anchor : at.position, at);
    m_selecting = true;
}

void TextBox::mouseMoveEvent(QMouseEvent *event)
{
    // Past either end the box scrolls on, a character or a line a move.
    if (m_selecting && (event->buttons() & Qt::LeftButton))
        select(m_anchor, placeAt(event->position().toPoint()));
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_selecting)
        return;
    m_selecting = false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Platforms with a separate mouse selection get the text there; the ordinary clipboard is left
    // to copy().
    if (m_anchor != m_caret && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The word under the pointer, or the one that ends there.
    qsizetype at = positionAt(event->position().toPoint());
    // A hit on the right half of a word's last letter gives the position after the word. In "one
    // two" that is 3, which goes back to 2 and selects 0 to 3. The comparison with the size comes
    // first, because there is no character at the end to test.
    if (at > 0 && (at == m_text.size() || isSeparatorAt(at)) && !isSeparatorAt(previousPosition(at)))
        at = previousPosition(at);
    const auto [from, to] = wordRange(at);
    select(from, {to, false});
    // A drag that follows extends from the start of the word.
    m_selecting = true;
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    struct Move {
        QKeySequence::StandardKey move, extend;
        Step step;
    };
    using K = QKeySequence;
    static constexpr Move moves[] = {
        {K::MoveToNextChar, K::SelectNextChar, Step::NextChar},
        {K::MoveToPreviousChar, K::SelectPreviousChar, Step::PreviousChar},
        {K::MoveToNextWord, K::SelectNextWord, Step::NextWord},
        {K::MoveToPreviousWord, K::SelectPreviousWord, Step::PreviousWord},
        {K::MoveToStartOfLine, K::SelectStartOfLine, Step::LineStart},
        {K::MoveToEndOfLine, K::SelectEndOfLine, Step::LineEnd},
        {K::MoveToStartOfDocument, K::SelectStartOfDocument, Step::TextStart},
        {K::MoveToEndOfDocument, K::SelectEndOfDocument, Step::TextEnd},
        {K::MoveToNextLine, K::SelectNextLine, Step::NextLine},
        {K::MoveToPreviousLine, K::SelectPreviousLine, Step::PreviousLine},
        {K::MoveToNextPage, K::SelectNextPage, Step::NextPage},
        {K::MoveToPreviousPage, K::SelectPreviousPage, Step::PreviousPage},
    };
    for (const Move &m : moves) {
        const bool extend = event->matches(m.extend);
        if (!extend && !event->matches(m.move))
            continue;
        // A single line has no lines to go up and down; the ends of its line are the text's.
        const bool vertical = m.step >= Step::NextLine;
        // The comparison relies on the vertical steps coming last in Step. Leaving the loop hands
        // the key to the base class, which ignores it so that a parent can use it.
        if (!m_multiLine && vertical)
            break;
        const Place to = stepped(m.step, extend);
        // A plain move puts the anchor on the caret and so drops the selection. Vertical moves
        // keep the column for the next one.
        select(extend ? m_anchor : to.position, to, vertical);
        return;
    }
    QFrame::keyPressEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    // Qt's own texts, so that its translation applies.
    QMenu menu(this);
    // The context and the text are the key of the lookup in Qt's catalogue; changing either loses
    // the translation.
    QAction *copyAction = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this,
                                         &TextBox::copy);
    copyAction->setEnabled(m_anchor != m_caret);
    menu.addSeparator();
    menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this, &TextBox::selectAll);
    menu.exec(event->globalPos());
}

} // namespace platform
