/*
 * Converts frames between bytes and text and computes the checksum that closes them. Both loops
 * over bytes stop at a given last index, so a buffer may be longer than its frame. The functions
 * keep no state.
 */
#include "console/FrameText.h"

#include "console/Pro_Pub.h"

#include <algorithm>

namespace FrameText {

std::uint16_t crc16(const FrameBytes &bytes, int lastIndex)
{
    std::uint16_t crc = 0xFFFF;
    // Clamping keeps the loop inside the vector; with no bytes last is -1 and the result stays
    // 0xFFFF.
    const int last = std::min(lastIndex, static_cast<int>(bytes.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        crc ^= bytes[static_cast<std::size_t>(i)];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

QString crcText(std::uint16_t crc)
{
    // The low byte goes first: 0x1234 becomes "3412".
    return Pro_Pub::Byte_To_Hex(crc & 0xFF) + Pro_Pub::Byte_To_Hex(crc >> 8);
}

QString fromBytes(const FrameBytes &bytes, int lastIndex)
{
    QString text;
    const int last = std::min(lastIndex, static_cast<int>(bytes.size()) - 1);
    for (int i = 0; i <= last; ++i)
        text += Pro_Pub::Byte_To_Hex(bytes[static_cast<std::size_t>(i)]);
    return text;
}

QString fromBytes(const QByteArray &bytes)
{
    // toHex() gives lowercase digits, while Explanations::reply compares with uppercase ones.
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString spaced(const QString &frameText)
{
    const QString s = frameText.trimmed();
    QString result;
    result.reserve(s.size() * 2);
    // Needing a full pair drops a lone last character: "0110A" gives "--01--10".
    for (qsizetype k = 0; k + 1 < s.size(); k += 2) {
        result += u"--";
        result += QStringView(s).mid(k, 2);
    }
    return result;
}

std::optional<QByteArray> toBytes(const QString &frameText)
{
    const QString s = frameText.trimmed();
    if (s.isEmpty() || s.size() % 2 != 0)
        return std::nullopt;
    const auto isHex = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    };
    // fromHex() skips characters that are not hexadecimal, so without this test a damaged text
    // would give wrong bytes instead of nothing.
    if (!std::all_of(s.begin(), s.end(), isHex))
        return std::nullopt;
    return QByteArray::fromHex(s.toLatin1());
}

} // namespace FrameText
