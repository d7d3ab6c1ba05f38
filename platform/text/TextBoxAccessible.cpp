/*
 * Answers Qt's accessibility queries about a TextBox by turning them into calls on the box; no
 * copy of the text, caret or selection is kept here, so an answer is the box's state at that
 * moment. Qt gets an instance from create and reaches the text half through interface_cast. The
 * before, at and after queries find their piece with unitAt and hand it out through piece, which
 * fills in the offsets. Offsets are indexes into the box's QString, in UTF-16 units, narrowed to
 * int for Qt's interface.
 */
#include "platform/text/TextBoxAccessible.h"

#include "platform/text/TextBox.h"

#include <algorithm>

namespace platform {

TextBoxAccessible::TextBoxAccessible(TextBox *box) : QAccessibleWidget(box, QAccessible::EditableText)
{
}

QAccessibleInterface *TextBoxAccessible::create(const QString &className, QObject *object)
{
    // Qt tries the factories with the object's own class name and then with those of its base
    // classes, so a class derived from TextBox matches on a later call. Null leaves the object to
    // the other factories.
    if (className == QLatin1String(TextBox::staticMetaObject.className()))
        if (auto *box = qobject_cast<TextBox *>(object))
            return new TextBoxAccessible(box);
    return nullptr;
}

TextBox *TextBoxAccessible::box() const
{
    return static_cast<TextBox *>(widget());
}

void *TextBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the second base has to happen before the pointer becomes void, because that base
    // lies at another address than `this`.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.selectableText = true;
    state.multiLine = box()->isMultiLine();
    return state;
}

QString TextBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box()->text();
    return QAccessibleWidget::text(t);
}

void TextBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Both offsets are already 0 here, so a wrong index or an empty selection gives 0, 0.
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    const auto [from, to] = box()->selectionRange();
    *startOffset = static_cast<int>(from);
    *endOffset = static_cast<int>(to);
}

int TextBoxAccessible::selectionCount() const
{
    // An anchor on the caret means nothing is selected, so an empty selection counts as none.
    return box()->anchorPosition() != box()->cursorPosition() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    // One selection at most: a new one takes the place of the old.
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    // Putting the caret where it already is brings the anchor to it: with 200 to 210 selected and
    // the caret at 210, the selection ends and the caret stays at 210.
    if (selectionIndex == 0)
        box()->setCursorPosition(box()->cursorPosition());
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset);
}

int TextBoxAccessible::cursorPosition() const
{
    return static_cast<int>(box()->cursorPosition());
}

void TextBoxAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    const QString all = box()->text();
    const qsizetype from = std::clamp<qsizetype>(startOffset, 0, all.size());
    // A negative end means the end of the text, and an end before the start is raised to it. With
    // 8 characters, (2, -1) gives 2 to 8 and (6, 3) gives an empty string.
    const qsizetype to = endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, from, all.size());
    return all.mid(from, to - from);
}

std::pair<qsizetype, qsizetype> TextBoxAccessible::unitAt(qsizetype offset,
                                                          QAccessible::TextBoundaryType boundaryType) const
{
    const QString all = box()->text();
    const qsizetype n = all.size();
    offset = std::clamp<qsizetype>(offset, 0, n);
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        return box()->characterRange(offset);
    case QAccessible::WordBoundary:
        return box()->wordRange(offset);
    case QAccessible::LineBoundary:
        return box()->lineRange(offset);
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary: {
        // What lies between line breaks, with the break that ends it.
        offset = box()->characterRange(offset).first;
        // Looks for the last break that ends at or before the offset, hence the 2. In "ab\r\ncd"
        // offset 4 finds the break at 2 and starts at 4, while offset 2, on the break itself,
        // still belongs to the first paragraph. Below 2 no break fits, and a negative start would
        // make lastIndexOf count from the end.
        const qsizetype before = offset >= 2 ? all.lastIndexOf(QLatin1String("\r\n"), offset - 2) : -1;
        const qsizetype from = before < 0 ? 0 : before + 2;
        const qsizetype br = all.indexOf(QLatin1String("\r\n"), from);
        // The last paragraph has no break and ends with the text; right after a final break it is
        // empty.
        return {from, br < 0 ? n : br + 2};
    }
    case QAccessible::NoBoundary:
        break;
    }
    return {0, n};
}

QString TextBoxAccessible::piece(std::pair<qsizetype, qsizetype> range, int *startOffset, int *endOffset) const
{
    *startOffset = static_cast<int>(range.first);
    *endOffset = static_cast<int>(range.second);
    return box()->text().mid(range.first, range.second - range.first);
}

QString TextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    const qsizetype start = unitAt(offset, boundaryType).first;
    if (start <= 0 || boundaryType == QAccessible::NoBoundary) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The place just before this piece lies in the previous one, so unitAt there gives that piece
    // whole.
    return piece(unitAt(start - 1, boundaryType), startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                           int *endOffset) const
{
    const qsizetype end = unitAt(offset, boundaryType).second;
    if (end >= box()->text().size() || boundaryType == QAccessible::NoBoundary) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The end is exclusive, so it is also the first place of the next piece.
    return piece(unitAt(end, boundaryType), startOffset, endOffset);
}

QString TextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                        int *endOffset) const
{
    return piece(unitAt(offset, boundaryType), startOffset, endOffset);
}

int TextBoxAccessible::characterCount() const
{
    return static_cast<int>(box()->text().size());
}

QRect TextBoxAccessible::characterRect(int offset) const
{
    const QRect r = box()->characterRect(offset);
    // Readers work in screen coordinates, the box in its own; only the corner needs mapping.
    return {box()->mapToGlobal(r.topLeft()), r.size()};
}

int TextBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    return static_cast<int>(box()->positionAt(box()->mapFromGlobal(point)));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    box()->scrollToRange(startIndex, endIndex);
}

QString TextBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One run of plain text, the box's font throughout.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace platform
