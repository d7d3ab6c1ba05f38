#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Frame bytes, frame text ("0110001A...": two uppercase digits a byte) and
// spaced frame text ("--01--10--..."): the three forms of a frame.
namespace FrameText {

using FrameBytes = std::vector<std::uint8_t>;

// CRC-16/MODBUS (initial 0xFFFF, reflected polynomial 0xA001) over bytes 0 to
// lastIndex inclusive; a negative lastIndex covers no byte, and the index is
// clamped to the bytes there are.
std::uint16_t crc16(const FrameBytes &bytes, int lastIndex);

// The CRC as it closes a frame: low byte first, two digits each.
QString crcText(std::uint16_t crc);

// Bytes 0 to lastIndex as frame text.
QString fromBytes(const FrameBytes &bytes, int lastIndex);
QString fromBytes(const QByteArray &bytes);

// The text without blanks at either end, cut into two-character pieces, each
// preceded by "--"; a lone last character is not shown.
QString spaced(const QString &frameText);

// Frame text back into bytes (digits upper- or lowercase, blanks at either
// end ignored). Nothing unless the text is a non-empty, even number of
// hexadecimal digits.
std::optional<QByteArray> toBytes(const QString &frameText);

} // namespace FrameText
