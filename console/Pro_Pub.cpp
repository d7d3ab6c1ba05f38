/*
 * Converts numbers and code page 936 bytes to and from hexadecimal text, and opens the serial port
 * from the texts of the setting lists. Byte_To_Hex builds on Dec_To_Hex, and Hex_To_Str walks its
 * text through hexPiece. Com_Port_Open is a chain of steps in which the first error skips the rest
 * and ends in one message box.
 */
#include "console/Pro_Pub.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/serial/SerialControl.h"
#include "platform/text/Gbk.h"

#include <optional>

namespace Pro_Pub {
namespace {

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

// One piece of the walk: the two characters at `at` (one at the end) as a
// hexadecimal byte; nothing when a character is not a hexadecimal digit.
std::optional<int> hexPiece(const QString &text, qsizetype at)
{
    if (at >= text.size())
        return std::nullopt;
    int value = 0;
    // The second bound lets a lone last digit count by itself: "A" gives 10.
    for (qsizetype i = at; i < at + 2 && i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + d;
    }
    return value;
}

} // namespace

QString Dec_To_Hex(qint32 value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    QString result;
    while (value > 0) {
        // Digits come out lowest first, so each goes in front: 26 gives "A", then "1A".
        result.prepend(QLatin1Char(digits[value % 16]));
        value /= 16;
    }
    return result;
}

QString Byte_To_Hex(qint32 value)
{
    // Two zeros in front guarantee enough characters for right(2): 5 gives "005" and then "05",
    // while 0x1A3 keeps "A3".
    return (QStringLiteral("00") + Dec_To_Hex(value)).right(2);
}

QString Hex_To_Str(QString &text)
{
    // Blanks must go before the walk, which relies on each byte being two neighbouring characters.
    text.remove(u' ');
    QString result;
    qsizetype p = 0;
    while (p < text.size()) {
        const std::optional<int> v = hexPiece(text, p);
        if (!v) {
            p += 2;
            continue;
        }
        // A byte above 0x7F leads a double-byte character and takes four digits: "B0A1" becomes
        // one character.
        if (*v > 0x7F) {
            const std::optional<int> trail = hexPiece(text, p + 2);
            QString ch;
            // hexPiece also accepts a lone digit, so the length test makes sure the second byte is
            // complete.
            if (trail && p + 3 < text.size()) {
                const char pair[2] = {static_cast<char>(*v), static_cast<char>(*trail)};
                ch = platform::decodeGbk(QByteArray(pair, 2));
            }
            // The decoded pair must be exactly one character, which in UTF-16 may be a surrogate
            // pair. An empty result fails this test, so ch[0] is not read from it.
            const bool one = ch.size() == 1 || (ch.size() == 2 && ch[0].isHighSurrogate());
            result.append(one && ch[0] != QChar::ReplacementCharacter ? ch : QString(QChar::ReplacementCharacter));
            p += 4;
        } else {
            result.append(QChar(*v));
            p += 2;
        }
    }
    return result;
}

bool Com_Port_Open(serial::SerialControl &comm, const PortTexts &texts, QWidget *dialogParent)
{
    using serial::SerialControl;
    // The settings string has the form "9600,n,8,1". It is set before the open port is closed, so
    // an error here skips the closing too.
    serial::SerialError error =
        comm.setSettings(texts.baud + QStringLiteral(",n,") + texts.dataBits + QStringLiteral(",") + texts.stopBits);
    if (!error && comm.PortOpen())
        error = comm.setPortOpen(false);
    if (!error) {
        // The three letters before the number are not looked at.
        bool ok = false;
        // "COM12" gives 12. A text with no number after the third character, or one too large for
        // a short, clears ok and is reported as a missing port.
        const int port = texts.port.trimmed().mid(3).toShort(&ok, 10);
        error = ok ? comm.setCommPort(port)
                   : serial::SerialError{SerialControl::ErrorNoSuchPort, QStringLiteral("'%1' names no port").arg(texts.port)};
    }
    if (!error)
        error = comm.setHandshaking(0);
    if (!error)
        error = comm.setPortOpen(true);
    if (!error)
        return true;

    QString message;
    switch (error.number) {
    case SerialControl::ErrorNoSuchPort: message = QStringLiteral("无效的串口号，检查设备管理器中串口号是否存在！"); break;
    case SerialControl::ErrorPortInUse: message = QStringLiteral("   该端口已经被打开，请使用其它的端口号！   "); break;
    case SerialControl::ErrorNotOpen: message = QStringLiteral("   设备没有打开    ！   "); break;
    default: message = QStringLiteral("其它错误！错误号:") + QString::number(error.number); break;
    }
    dialogs::showStop(dialogParent, QStringLiteral("串口错误"), message, error.reason);
    return false;
}

} // namespace Pro_Pub
