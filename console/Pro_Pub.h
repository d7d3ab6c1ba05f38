#pragma once

#include <QString>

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

} // namespace Pro_Pub
