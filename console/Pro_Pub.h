#pragma once

#include <QString>

class QWidget;
namespace serial {
class SerialControl;
}

// The console's helper module: number and text conversions shared by the
// window's operations.
namespace Pro_Pub {

// Uppercase hexadecimal digits of a positive value, no leading zeros; empty
// for 0 and for negative values.
QString Dec_To_Hex(qint32 value);

// Exactly two uppercase hexadecimal digits: the value modulo 256, "00" for 0
// and below.
QString Byte_To_Hex(qint32 value);

// Hexadecimal text of code page 936 bytes back to characters. Removes the
// blanks from its argument, as the caller relies on. Never fails: a piece
// that is not hexadecimal adds nothing, a double-byte character that GBK does
// not define (or whose second byte is missing) gives U+FFFD.
QString Hex_To_Str(QString &text);

// The texts of the four port-setting lists.
struct PortTexts {
    QString port;     // "COM1"
    QString baud;     // "9600"
    QString dataBits; // "8"
    QString stopBits; // "1"
};

// Opens the port the lists name, with their settings, closing an open port
// first. On failure shows the error box (title "串口错误") and gives false.
bool Com_Port_Open(serial::SerialControl &comm, const PortTexts &texts, QWidget *dialogParent);

} // namespace Pro_Pub
