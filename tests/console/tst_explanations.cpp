/*
 * Checks how a received reply, given as a string of hex digits, is explained in lines of text, and
 * how hex text turns into characters of code page 936. Slots ending in _data supply rows of input
 * and expected output, and the slot of the matching name runs once for each row. A reply is
 * expected as a list of lines, each a text with a mode number; an empty list means that nothing is
 * explained.
 */
#include "console/Explanations.h"
#include "console/Pro_Pub.h"
#include "support/TestMain.h"

using Explanations::Line;
using Explanations::Lines;

// Test rows keep their cells as QVariant, so the list type must be known to the meta-type system
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Lines)

namespace {

const QString Head = QStringLiteral("※格式说明：");
// Written as counts because the comparison is exact: 21 dashes, 7 blanks, 4 blanks between the two
// characters, 8 blanks and 18 dashes make 60 characters with the two themselves.
const QString Wide = QString(21, u'-') + QString(7, u' ') + "数" + QString(4, u' ') + "据" + QString(8, u' ') +
                     QString(18, u'-');

// The usual answer of two lines, where the last has mode 1. The version answers have three lines
// and keep to the same order, so there the data line has mode 0.
Lines dataLines(const QString &layout, const QString &spaced)
{
    return {{Head + layout, 0}, {"  对应数据：" + spaced, 1}};
}

} // namespace

class ExplanationsTest : public QObject {
    Q_OBJECT
private slots:
    void replyShouldBeClassifiedByFunctionAndThirdByte_data();
    void replyShouldBeClassifiedByFunctionAndThirdByte();
    void hexToStrShouldDecodeCodePage936_data();
    void hexToStrShouldDecodeCodePage936();
    void hexToStrShouldRemoveBlanksFromItsArgument();
};

void ExplanationsTest::replyShouldBeClassifiedByFunctionAndThirdByte_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<Lines>("lines");

    // After 01 01 08 come eight bytes of version text, 56 to 44. The last two bytes, 52 A9, appear
    // in the data line but not in the version.
    QTest::newRow("01 08 version") << "01010856312E304142434452A9"
                                   << Lines{{Head + "地址|功能|个|------------- 数 据 -----------|校验码", 0},
                                            {"  对应数据：--01--01--08--56--31--2E--30--41--42--43--44--52--A9", 0},
                                            {"  软件版本：56312E3041424344->V1.0ABCD", 1}};
    QTest::newRow("01 08 first six bytes") << "010108563132"
                                           << Lines{{Head + "地址|功能|个|------------- 数 据 -----------|校验码", 0},
                                                    {"  对应数据：--01--01--08--56--31--32", 0},
                                                    {"  软件版本：563132->V12", 1}};
    QTest::newRow("01 08 no data") << "010108"
                                   << Lines{{Head + "地址|功能|个|------------- 数 据 -----------|校验码", 0},
                                            {"  对应数据：--01--01--08", 0},
                                            {"  软件版本：->", 1}};
    QTest::newRow("01 0F ID") << "01010F31" << dataLines("地址|功能|个|" + Wide + "|校验码", "--01--01--0F--31");
    QTest::newRow("01 other") << "01010A1234" << Lines{};
    QTest::newRow("01 no third byte") << "0101" << Lines{};
    QTest::newRow("03") << "0103AB" << dataLines("地址|功能|" + Wide + "|校验码", "--01--03--AB");
    QTest::newRow("08 any third") << "01087F" << dataLines("地址|功能|个|数据|校验码", "--01--08--7F");
    QTest::newRow("09") << "0109000102" << dataLines("地址|功能|个|数据|校验码", "--01--09--00--01--02");
    QTest::newRow("10 03") << "011003" << dataLines("地址|功能|个|-- 数 据 --|校验码", "--01--10--03");
    QTest::newRow("10 other") << "0110001A" << dataLines("地址|功能|个|数据|校验码", "--01--10--00--1A");
    QTest::newRow("10 two bytes") << "0110" << dataLines("地址|功能|个|数据|校验码", "--01--10");
    QTest::newRow("other function") << "010200" << Lines{};
    QTest::newRow("factory") << "A00AAA0A" << Lines{};
    QTest::newRow("shorter than four") << "011" << Lines{};
    QTest::newRow("empty") << "" << Lines{};
    QTest::newRow("bad CRC, other address") << "FE10001A0001FFFF"
                                            << dataLines("地址|功能|个|数据|校验码",
                                                         "--FE--10--00--1A--00--01--FF--FF");
}

void ExplanationsTest::replyShouldBeClassifiedByFunctionAndThirdByte()
{
    QFETCH(QString, received);
    QFETCH(Lines, lines);
    const Lines actual = Explanations::reply(received);
    // The sizes must agree first: QCOMPARE leaves the slot on a mismatch, so the loop can't index
    // past the end of actual. For rows that expect an empty list this is the whole test.
    QCOMPARE(actual.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QCOMPARE(actual[i].text, lines[i].text);
        QCOMPARE(actual[i].mode, lines[i].mode);
    }
}

void ExplanationsTest::hexToStrShouldDecodeCodePage936_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << "56312E3041424344" << "V1.0ABCD";
    QTest::newRow("double byte") << "56322E31B0A12020" << QStringLiteral("V2.1啊  ");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("odd length") << "415" << "A\x05";
    QTest::newRow("lowercase") << "b0a1" << QStringLiteral("啊");
    QTest::newRow("not hex") << "ZZ41" << "A";
    QTest::newRow("half hex piece") << "4Z41" << "A";
    QTest::newRow("zero byte stays") << "410042" << QString::fromUtf16(u"A\u0000B", 3);
    QTest::newRow("lone lead byte") << "41B0" << QStringLiteral("A\uFFFD");
    QTest::newRow("lead byte, half trail") << "41B0A" << QStringLiteral("A\uFFFD");
    // The 41 isn't joined to B0 across the non-hex piece: B0 gives the replacement character and
    // 41 its own A.
    QTest::newRow("lead byte, non-hex trail") << "B0ZZ41" << QStringLiteral("\uFFFDA");
    // The bad pair 81 20 is used up whole and gives one replacement character, so no blank is left
    // before the A.
    QTest::newRow("invalid pair") << "812041" << QStringLiteral("\uFFFDA");
    QTest::newRow("FF FF") << "FFFF" << QStringLiteral("\uFFFD");
    QTest::newRow("80 as lead") << "8041" << QStringLiteral("\uFFFD");
}

void ExplanationsTest::hexToStrShouldDecodeCodePage936()
{
    QFETCH(QString, hex);
    QFETCH(QString, text);
    QCOMPARE(Pro_Pub::Hex_To_Str(hex), text);
}

void ExplanationsTest::hexToStrShouldRemoveBlanksFromItsArgument()
{
    QString text = QStringLiteral(" 56 32 2E 31 ");
    QCOMPARE(Pro_Pub::Hex_To_Str(text), QStringLiteral("V2.1"));
    QCOMPARE(text, QStringLiteral("56322E31"));
}

ALARM_TEST_MAIN(ExplanationsTest)
#include "tst_explanations.moc"
