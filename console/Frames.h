#pragma once

#include "console/FrameText.h"

#include <QString>

#include <array>

// The request frames of the command panels, before their CRC. Each builder
// gives the zeroed array the handler works in and the index of the frame's
// last byte.
namespace Frames {

struct Request {
    FrameText::FrameBytes bytes;
    int last = -1; // index of the last frame byte before the CRC
};

// Alarm operations: function 0x10, register 0x001A, count 1, the mode.
Request alarm(std::uint8_t address, std::uint8_t mode);

// Parameter operations.
inline const QString FactoryReadParameters = QStringLiteral("A00AAA0A");
inline const QString FactoryRestoreDefaults = QStringLiteral("A00ABB0A");
inline const QString FactoryReset = QStringLiteral("A00ACC0A");
Request idRequest(std::uint8_t address);
Request idWrite(std::uint8_t address, const std::array<std::uint8_t, 15> &digits);
Request addressRequest(std::uint8_t address);
Request addressWrite(std::uint8_t address, std::uint8_t newAddress);
Request baudWrite(std::uint8_t address, std::uint8_t baudCode);
Request statusRequest(std::uint8_t address);

// Protocol V2.1: flash pattern, volume, play mode and track in one frame.
Request play(std::uint8_t address, const std::array<std::uint8_t, 4> &data);
Request versionRequest(std::uint8_t address);

// The complete frame text: the bytes, then the CRC low byte first.
QString text(const Request &request);

} // namespace Frames
