/*
 * Turns the text of a sent or received frame into the log lines that explain it. A layout heading
 * is chosen by function code, by button index or by the function called, and headAndData usually
 * pairs it with the frame cut into bytes; some functions then add lines about single data bytes.
 * Nothing is kept between calls, and an unknown reply or index gives an empty list.
 */
#include "console/Explanations.h"

#include "console/FrameText.h"
#include "console/Pro_Pub.h"

namespace Explanations {
namespace {

const QString Head = QStringLiteral("※格式说明：");
const QString Data = QStringLiteral("  对应数据：");
const QString Meaning = QStringLiteral("  数据说明：");
// Twelve blanks are as wide as Meaning in a fixed-pitch font, two blanks and five double-width
// characters, so follow-on lines start beneath the first.
const QString Indent = QString(12, u' ');

// The spread-out data column of the ID layouts.
QString wideDataColumn()
{
    return QString(21, u'-') + QString(7, u' ') + QStringLiteral("数") + QString(4, u' ') + QStringLiteral("据") +
           QString(8, u' ') + QString(18, u'-');
}

// The mode applies to the data line; the heading has 0 because the data line still follows. Pass 1
// only when the data line is to close the entry.
Lines headAndData(const QString &layout, const QString &frameText, int dataMode)
{
    return {{Head + layout, 0}, {Data + FrameText::spaced(frameText), dataMode}};
}

} // namespace

Lines reply(const QString &receiveText)
{
    // Two characters make one byte, so offset 2 is the function code and offset 4 the third byte.
    // Past the end mid() gives an empty string, so a cut-off reply matches no class. The
    // comparison with "0F" needs uppercase digits, which is how FrameText writes them.
    const QString f = receiveText.mid(2, 2);
    const QString c = receiveText.mid(4, 2);
    const QString shortLayout = QStringLiteral("地址|功能|个|数据|校验码");

    if (f == QLatin1String("01")) {
        if (c == QLatin1String("08")) {
            QString version = receiveText.mid(6, 16);
            // Hex_To_Str removes blanks from its argument, so the text to be shown is copied
            // first.
            const QString shown = version;
            Lines lines = headAndData(QStringLiteral("地址|功能|个|") + QString(13, u'-') + QStringLiteral(" 数 据 ") +
                                          QString(11, u'-') + QStringLiteral("|校验码"),
                                      receiveText, 0);
            lines.push_back({QStringLiteral("  软件版本：") + shown + QStringLiteral("->") + Pro_Pub::Hex_To_Str(version), 1});
            return lines;
        }
        if (c == QLatin1String("0F"))
            return headAndData(QStringLiteral("地址|功能|个|") + wideDataColumn() + QStringLiteral("|校验码"), receiveText, 1);
        return {};
    }
    if (f == QLatin1String("03"))
        return headAndData(QStringLiteral("地址|功能|") + wideDataColumn() + QStringLiteral("|校验码"), receiveText, 1);
    if (f == QLatin1String("08") || f == QLatin1String("09"))
        return headAndData(shortLayout, receiveText, 1);
    if (f == QLatin1String("10")) {
        if (c == QLatin1String("03"))
            return headAndData(QStringLiteral("地址|功能|个|-- 数 据 --|校验码"), receiveText, 1);
        return headAndData(shortLayout, receiveText, 1);
    }
    return {};
}

Lines alarmFrame(int index, const QString &caption, const QString &sendText)
{
    Lines lines = headAndData(QStringLiteral("地址|功能|数地址| 个 数 |数据|校验码"), sendText, 0);
    // The fixed "0" in front expects a one-digit index: button 2 is shown as 02.
    lines.push_back({Meaning + QStringLiteral("0") + QString::number(index) + QStringLiteral("表示为“") + caption +
                         QStringLiteral("”"),
                     0});
    return lines;
}

Lines parameterFrame(int index, const QString &sendText)
{
    switch (index) {
    case 1:
    case 2:
    case 3:
        // These commands do not follow the address and function layout, so the text goes unspaced
        // into the heading and no data line follows.
        return {{Head + sendText + QStringLiteral("为厂家专用指令。"), 0}};
    case 4:
    case 6:
    case 9:
        return headAndData(QStringLiteral("地址|功能|数地址|  个数  |校验码"), sendText, 0);
    case 7:
    case 8:
        return headAndData(QStringLiteral("地址|功能|数地址| 个 数 |数据|校验码"), sendText, 0);
    case 5: {
        Lines lines = headAndData(QStringLiteral("地址|功能|数地址| 个 数 |") + wideDataColumn() + QStringLiteral("|校验码"),
                                  sendText, 0);
        lines.push_back({Meaning + QStringLiteral("数据格式为ASC字符"), 0});
        return lines;
    }
    default:
        return {};
    }
}

Lines playFrame(const QString &sendText)
{
    Lines lines = headAndData(QStringLiteral("地址|功能|数地址| 个 数 |    数据    |校验码"), sendText, 0);
    // Six bytes precede the data, so its four bytes start at characters 12, 14, 16 and 18. For a
    // frame beginning 0110001A000403050001 they are 03, 05, 00 and 01.
    lines.push_back({Meaning + sendText.mid(12, 2) + QStringLiteral("表示为闪光：0关闭 1-7表示闪光不同类型"), 0});
    lines.push_back({Indent + sendText.mid(14, 2) + QStringLiteral("表示为音量：0关闭 音量1-8级 数据大声音大"), 0});
    lines.push_back({Indent + sendText.mid(16, 2) + QStringLiteral("表示为播放模式：0重复 1-8表示插放次数"), 0});
    lines.push_back({Indent + sendText.mid(18, 2) + QStringLiteral("表示为播放曲目：1-16"), 0});
    return lines;
}

Lines versionRequest(const QString &sendText)
{
    return headAndData(QStringLiteral("地址|功能|数地址|  个数  |校验码"), sendText, 0);
}

} // namespace Explanations
