/*
 * Lays out request frames as bytes and turns them into the text to be sent. The builders pass
 * their codes to build, which writes a six-byte head and the data into a zeroed array and records
 * where the frame ends. text() then reads up to that index and appends the CRC, so the spare zeros
 * behind the frame are neither sent nor counted.
 */
#include "console/Frames.h"

namespace Frames {
namespace {

// address, function, register and count high byte first, then the data.
Request build(std::size_t arraySize, std::uint8_t address, std::uint8_t function, std::uint16_t reg,
              std::uint16_t count, std::initializer_list<std::uint8_t> data)
{
    // The array must hold six bytes plus the data, as nothing here makes it grow.
    Request r;
    r.bytes.assign(arraySize, 0);
    r.bytes[0] = address;
    r.bytes[1] = function;
    r.bytes[2] = static_cast<std::uint8_t>(reg >> 8);
    r.bytes[3] = static_cast<std::uint8_t>(reg & 0xFF);
    r.bytes[4] = static_cast<std::uint8_t>(count >> 8);
    r.bytes[5] = static_cast<std::uint8_t>(count & 0xFF);
    std::size_t i = 6;
    for (std::uint8_t b : data)
        r.bytes[i++] = b;
    // Index of the last byte written: 5 without data, 6 for the single mode byte of an alarm, 9
    // for the four play values.
    r.last = static_cast<int>(i) - 1;
    return r;
}

// The parameter handler's array holds the longest of its frames, the ID write.
constexpr std::size_t ParameterArray = 21;

} // namespace

Request alarm(std::uint8_t address, std::uint8_t mode)
{
    return build(10, address, 0x10, 0x001A, 1, {mode});
}

Request idRequest(std::uint8_t address)
{
    return build(ParameterArray, address, 0x01, 0x3000, 0x0F, {});
}

Request idWrite(std::uint8_t address, const std::array<std::uint8_t, 15> &digits)
{
    Request r = build(ParameterArray, address, 0x02, 0x3000, 0x0F, {});
    // Digits travel as ASCII characters, so 7 is sent as 0x37; values are expected to be 0 to 9.
    for (std::size_t k = 0; k < digits.size(); ++k)
        r.bytes[6 + k] = static_cast<std::uint8_t>(0x30 + digits[k]);
    // build saw no data and left last at 5, which would cut off the digits. The fifteenth one sits
    // at 6 + 14 = 20.
    r.last = 20;
    return r;
}

Request addressRequest(std::uint8_t address)
{
    return build(ParameterArray, address, 0x09, 0x0040, 1, {});
}

Request addressWrite(std::uint8_t address, std::uint8_t newAddress)
{
    return build(ParameterArray, address, 0x08, 0x0040, 1, {newAddress});
}

Request baudWrite(std::uint8_t address, std::uint8_t baudCode)
{
    return build(ParameterArray, address, 0x08, 0x0041, 1, {baudCode});
}

Request statusRequest(std::uint8_t address)
{
    // Reads the register that alarm() and play() write, 0x001A.
    return build(ParameterArray, address, 0x09, 0x001A, 1, {});
}

Request play(std::uint8_t address, const std::array<std::uint8_t, 4> &data)
{
    return build(12, address, 0x10, 0x001A, 4, {data[0], data[1], data[2], data[3]});
}

Request versionRequest(std::uint8_t address)
{
    return build(12, address, 0x01, 0x4000, 8, {});
}

QString text(const Request &request)
{
    // Both calls use the same last index, so the CRC covers exactly the bytes shown before it.
    return FrameText::fromBytes(request.bytes, request.last) +
           FrameText::crcText(FrameText::crc16(request.bytes, request.last));
}

} // namespace Frames
