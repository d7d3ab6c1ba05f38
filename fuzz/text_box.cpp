// The read-only text box: any text, appended in any pieces, lays out as the
// same text set at once, and the caret's walks stop only between whole
// characters and keep it in view.
#include "FuzzCheck.h"

#include "platform/text/Fonts.h"
#include "platform/text/TextBox.h"

#include <QApplication>
#include <QKeyEvent>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int Widths[] = {24, 60, 133, 240, 401};

const char16_t Chinese[] = u"→收到数据：对应软件版本【全关闭】指令";

// The input as text in pieces. A byte's top three bits choose what it adds,
// the rest a detail: hex digits, blanks, CR LF, a lone CR or LF, other
// blanks, Chinese, a character outside the basic plane, a control character
// or the end of a piece.
std::vector<QString> pieces(const std::uint8_t *data, std::size_t size)
{
    std::vector<QString> result(1);
    for (std::size_t i = 0; i < size; ++i) {
        const int detail = data[i] & 0x1F;
        QString &piece = result.back();
        switch (data[i] >> 5) {
        case 0:
            for (int k = 0; k <= detail % 8; ++k)
                piece += QLatin1Char("0123456789ABCDEF"[(detail + 3 * k) % 16]);
            break;
        case 1: piece += QString(detail % 4 + 1, u' '); break;
        case 2: piece += QStringLiteral("\r\n"); break;
        case 3: piece += detail & 1 ? u'\n' : u'\r'; break;
        case 4: piece += detail % 3 == 0 ? QChar(0x00A0) : detail % 3 == 1 ? QChar(0x3000) : QChar(u'\t'); break;
        case 5: piece += QChar(Chinese[detail % (std::size(Chinese) - 1)]); break;
        case 6:
            // Mostly pairs; now and then half of one.
            if (detail == 30)
                piece += QChar(0xD83D);
            else if (detail == 31)
                piece += QChar(0xDE00);
            else
                piece += QString::fromUcs4(std::array<char32_t, 1>{char32_t(0x1F600 + detail)}.data(), 1);
            break;
        default:
            if (detail < 16)
                result.emplace_back();
            else
                piece += detail == 31 ? QChar(0x7F) : QChar(detail - 15); // 0x01 to 0x0F
            break;
        }
    }
    return result;
}

std::unique_ptr<platform::TextBox> makeBox(bool multiLine, int width)
{
    auto box = std::make_unique<platform::TextBox>();
    box->setMultiLine(multiLine);
    box->resize(width, multiLine ? 100 : 21);
    return box;
}

bool isBoundary(const QString &text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return position == 0 || position == text.size();
    const QChar before = text.at(position - 1), at = text.at(position);
    return !(before == u'\r' && at == u'\n') && !(before.isHighSurrogate() && at.isLowSurrogate());
}

void press(platform::TextBox &box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&box, &event);
}

// Walks with one key until the caret stops; every stop is between whole
// characters, moves the right way and is in view.
void walk(platform::TextBox &box, Qt::Key key, Qt::KeyboardModifiers modifiers, int direction)
{
    const QString &text = box.text();
    const QRect inside = box.contentsRect();
    for (qsizetype steps = 0; steps <= text.size() + 1; ++steps) {
        const qsizetype before = box.cursorPosition();
        // Where the caret is drawn, and where the view is.
        const auto place = [&box] { return std::pair(box.cursorRect(), box.characterRect(0)); };
        const auto was = place();
        press(box, key, modifiers);
        const qsizetype now = box.cursorPosition();
        FUZZ_CHECK(isBoundary(text, now), "text", text);
        FUZZ_CHECK(direction * (now - before) >= 0, "text", text);
        const QRect caret = box.cursorRect();
        if (box.isMultiLine())
            FUZZ_CHECK(caret.top() >= inside.top() && caret.bottom() <= inside.bottom(), "text", text);
        else
            FUZZ_CHECK(caret.left() >= inside.left() && caret.left() <= inside.right(), "text", text);
        // Down from the end of a wrapped line may only move the caret to the next line's start.
        if (now == before && place() == was)
            return;
    }
    FUZZ_CHECK(false && "the caret never stopped", "text", text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end: destroyed among the statics at exit, it would outlive what it needs.
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    platform::installFonts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool multiLine = (data[0] & 0x80) == 0;
    const int width = Widths[(data[0] & 0x7F) % std::size(Widths)];
    const std::vector<QString> parts = pieces(data + 1, size - 1);
    QString whole;
    for (const QString &part : parts)
        whole += part;

    auto once = makeBox(multiLine, width);
    once->setText(whole);
    auto inPieces = makeBox(multiLine, width);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        inPieces->append(parts[i]);
        // Now and then lay out part of it before the next piece comes.
        if (i % 3 == 1)
            (void)inPieces->lineCountExceeds(static_cast<int>(i));
    }
    FUZZ_CHECK(inPieces->text() == whole, "text", whole);
    const int lines = once->lineCount();
    FUZZ_CHECK(inPieces->lineCount() == lines, "text", whole);
    QString joined;
    for (int i = 0; i < lines; ++i) {
        FUZZ_CHECK(inPieces->lineText(i) == once->lineText(i), "text", whole, "line", once->lineText(i));
        joined += once->lineText(i);
    }
    // The lines are the text without its line breaks, nothing lost or doubled;
    // a single line is all of it.
    const QString expected = multiLine ? QString(whole).remove(QStringLiteral("\r\n")) : whole;
    FUZZ_CHECK(joined == expected, "text", whole, "joined", joined);

    platform::TextBox &box = *once;
    walk(box, Qt::Key_Right, Qt::NoModifier, 1);
    FUZZ_CHECK(box.cursorPosition() == whole.size(), "text", whole);
    walk(box, Qt::Key_Left, Qt::NoModifier, -1);
    FUZZ_CHECK(box.cursorPosition() == 0, "text", whole);
    walk(box, Qt::Key_Right, Qt::ControlModifier, 1);
    FUZZ_CHECK(box.cursorPosition() == whole.size(), "text", whole);
    walk(box, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, -1);
    FUZZ_CHECK(box.selectedText() == whole, "text", whole);
    if (multiLine) {
        walk(box, Qt::Key_Down, Qt::NoModifier, 1);
        walk(box, Qt::Key_End, Qt::NoModifier, 1);
        FUZZ_CHECK(box.cursorPosition() == whole.size(), "text", whole);
        walk(box, Qt::Key_PageUp, Qt::NoModifier, -1);
        walk(box, Qt::Key_Home, Qt::NoModifier, -1);
        FUZZ_CHECK(box.cursorPosition() == 0, "text", whole);
    }
    for (std::size_t i = 0; i < size; i += 7) {
        const qsizetype at = data[i] % (whole.size() + 1);
        box.setCursorPosition(at);
        FUZZ_CHECK(isBoundary(whole, box.cursorPosition()) && box.cursorPosition() <= at, "text", whole);
    }
    return 0;
}
