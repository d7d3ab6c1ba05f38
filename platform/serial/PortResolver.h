#pragma once

#include <QString>

namespace serial {

// Port number to device, in one place.
//
// On Windows port n is "COMn". Elsewhere a fixed table:
//   1..32   -> /dev/ttyS0   .. /dev/ttyS31
//   33..96  -> /dev/ttyUSB0 .. /dev/ttyUSB63
//   97..128 -> /dev/ttyACM0 .. /dev/ttyACM31
// and every other number names no port. When the environment variable
// ALARM_CONSOLE_DEVICES names a directory, an entry "COMn" in it (normally a
// symbolic link to a device node) takes the place of the table for that
// number, even when the entry is unusable.
class PortResolver {
public:
    static constexpr const char *OverrideVariable = "ALARM_CONSOLE_DEVICES";

    // The table's device for the number; empty when it names none.
    static QString tableDevice(int port);

    // The path the number stands for: the override entry if there is one,
    // else the table's device. Empty when the number names nothing.
    static QString candidate(int port);

    // The device to open, links followed. Empty when the number names no
    // character device; then *reason (if given) says why.
    static QString resolve(int port, QString *reason = nullptr);
};

} // namespace serial
