// The receive path: bytes from the unit, the frame text the receive box
// builds from them, and the explanation of the reply the box holds.
#include "FuzzCheck.h"

#include "console/Explanations.h"
#include "console/FrameText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

const QString Head = QStringLiteral("※格式说明：");
const QString Data = QStringLiteral("  对应数据：");
const QString Version = QStringLiteral("  软件版本：");

constexpr char Digits[] = "0123456789ABCDEF";

QString byteText(unsigned char b)
{
    const char pair[2] = {Digits[b >> 4], Digits[b & 0xF]};
    return QString::fromLatin1(pair, 2);
}

void checkFrameText(const QByteArray &bytes, const QString &text)
{
    FUZZ_CHECK(text.size() == 2 * bytes.size(), "text", text);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        FUZZ_CHECK(QStringView(text).mid(2 * i, 2) == byteText(static_cast<unsigned char>(bytes[i])), "text", text);
}

QString spacedBytes(const QByteArray &bytes)
{
    QString s;
    for (const char b : bytes)
        s += QStringLiteral("--") + byteText(static_cast<unsigned char>(b));
    return s;
}

// Every line starts with one of the console's prefixes; the last line, and
// only it, closes the entry.
void checkLayout(const Explanations::Lines &lines, const QString &text)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i].text;
        FUZZ_CHECK(line.startsWith(Head) || line.startsWith(Data) || line.startsWith(Version), "text", text, "line",
                   line);
        FUZZ_CHECK(lines[i].mode == (i + 1 == lines.size() ? 1 : 0), "text", text, "line", line);
    }
}

void checkReply(const QByteArray &bytes, const QString &text)
{
    const Explanations::Lines lines = Explanations::reply(text);
    checkLayout(lines, text);
    if (lines.empty())
        return;
    FUZZ_CHECK(lines.front().text.startsWith(Head), "text", text, "line", lines.front().text);
    const auto dataLines =
        std::count_if(lines.begin(), lines.end(), [](const Explanations::Line &l) { return l.text.startsWith(Data); });
    FUZZ_CHECK(dataLines == 1, "text", text);
    for (const Explanations::Line &line : lines) {
        if (line.text.startsWith(Data))
            FUZZ_CHECK(line.text == Data + spacedBytes(bytes), "text", text, "line", line.text);
        if (line.text.startsWith(Version))
            FUZZ_CHECK(line.text.startsWith(Version + text.mid(6, 16) + QStringLiteral("->")), "text", text, "line",
                       line.text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray all = fuzzcheck::bytes(data, size);
    const QString whole = FrameText::fromBytes(all);
    checkFrameText(all, whole);
    checkReply(all, whole);

    // The same bytes arriving in pieces, the box growing and being explained
    // after each; the input itself says how long each piece is.
    QString box;
    QByteArray seen;
    for (std::size_t pos = 0; pos < size;) {
        const std::size_t n = std::min<std::size_t>(size - pos, 1 + data[pos] % 8);
        const QByteArray piece = all.mid(static_cast<qsizetype>(pos), static_cast<qsizetype>(n));
        box += FrameText::fromBytes(piece);
        seen += piece;
        pos += n;
        checkFrameText(seen, box);
        checkReply(seen, box);
    }
    FUZZ_CHECK(box == whole, "box", box, "whole", whole);

    // The receive box is an ordinary text box: whatever was typed into it is
    // explained too.
    const QString typed = fuzzcheck::utf8(data, size);
    checkLayout(Explanations::reply(typed), typed);
    return 0;
}
