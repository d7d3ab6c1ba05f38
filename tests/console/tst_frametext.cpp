/*
 * Checks the way from a request to the hex text of its frame, and the helpers around it: number to
 * hex, the Modbus CRC, the spaced form for display and the way back from text to bytes. The frame
 * rows compare complete texts with the CRC at the end, so a wrong field, count or byte order shows
 * up in them. The CRC and hex tests pin down the edges separately, such as negative numbers and
 * indexes outside the data.
 */
#include "console/FrameText.h"
#include "console/Frames.h"
#include "console/Pro_Pub.h"
#include "support/TestMain.h"

// Before any use: an optimising build instantiates the default id at the first one.
Q_DECLARE_METATYPE(Frames::Request)

using FrameText::FrameBytes;

class FrameTextTest : public QObject {
    Q_OBJECT
private slots:
    void byteToHexShouldGiveTwoDigitsModulo256_data();
    void byteToHexShouldGiveTwoDigitsModulo256();
    void decToHexShouldHaveNoUpperLimit_data();
    void decToHexShouldHaveNoUpperLimit();
    void crcShouldMatchTheModbusCheckValue();
    void crcOverNoByteShouldBeFFFF();
    void crcShouldStopAtTheLastIndexGiven();
    void frameShouldGiveItsFrameText_data();
    void frameShouldGiveItsFrameText();
    void spacedTextShouldPrefixEveryPiece_data();
    void spacedTextShouldPrefixEveryPiece();
    void frameTextShouldTurnBackIntoBytes_data();
    void frameTextShouldTurnBackIntoBytes();
};

void FrameTextTest::byteToHexShouldGiveTwoDigitsModulo256_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "00";
    QTest::newRow("10") << 10 << "0A";
    QTest::newRow("255") << 255 << "FF";
    QTest::newRow("256") << 256 << "00";
    QTest::newRow("300") << 300 << "2C";
    // Negative values don't wrap round: -1 gives 00, while 300 above leaves 44 and gives 2C.
    QTest::newRow("-1") << -1 << "00";
}

void FrameTextTest::byteToHexShouldGiveTwoDigitsModulo256()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(Pro_Pub::Byte_To_Hex(value), text);
}

void FrameTextTest::decToHexShouldHaveNoUpperLimit_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // Zero gives an empty text, not a digit, and larger numbers aren't padded to an even length:
    // 65536 gives the five digits 10000.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("-5") << -5 << "";
    QTest::newRow("255") << 255 << "FF";
    QTest::newRow("4096") << 4096 << "1000";
    QTest::newRow("65536") << 65536 << "10000";
    QTest::newRow("int max") << 2147483647 << "7FFFFFFF";
}

void FrameTextTest::decToHexShouldHaveNoUpperLimit()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(Pro_Pub::Dec_To_Hex(value), text);
}

void FrameTextTest::crcShouldMatchTheModbusCheckValue()
{
    // The ASCII digits 1 to 9, the usual check input for CRC algorithms. The second argument of
    // crc16 is the index of the last byte, not a count, so nine bytes take 8.
    const FrameBytes digits{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39};
    QCOMPARE(FrameText::crc16(digits, 8), std::uint16_t{0x4B37});
    // The text has the low byte first, as Modbus sends it: 4B37 becomes 374B.
    QCOMPARE(FrameText::crcText(0x4B37), QStringLiteral("374B"));
}

void FrameTextTest::crcOverNoByteShouldBeFFFF()
{
    // A last index of -1 covers nothing, so the CRC keeps its start value FFFF. An empty list
    // gives the same, even when the index points past its end.
    QCOMPARE(FrameText::crcText(FrameText::crc16(FrameBytes{0x01, 0x02}, -1)), QStringLiteral("FFFF"));
    QCOMPARE(FrameText::crcText(FrameText::crc16(FrameBytes{}, 5)), QStringLiteral("FFFF"));
}

void FrameTextTest::crcShouldStopAtTheLastIndexGiven()
{
    // Elements past the frame (the zeroed tail of the handler's array) are not covered.
    const FrameBytes frame{0x01, 0x10, 0x00, 0x1A, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
    // Index 6 covers the seven bytes of the frame itself. D80F written low byte first is the 0FD8
    // that ends the first frame row below.
    QCOMPARE(FrameText::crc16(frame, 6), std::uint16_t{0xD80F});
    QVERIFY(FrameText::crc16(frame, 9) != 0xD80F);
    // An index past the end is cut back to the last element, here 9.
    QCOMPARE(FrameText::crc16(frame, 200), FrameText::crc16(frame, 9));
}

void FrameTextTest::frameShouldGiveItsFrameText_data()
{
    QTest::addColumn<Frames::Request>("request");
    QTest::addColumn<QString>("text");
    // Each digit is sent as its ASCII code, so 1 becomes 31 and 0 becomes 30. The 0F before the
    // digits in the frame is their count, 15.
    const std::array<std::uint8_t, 15> ones{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::array<std::uint8_t, 15> counting{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5};
    QTest::newRow("alarm 1, all off") << Frames::alarm(1, 0) << "0110001A0001000FD8";
    QTest::newRow("alarm 1, sound 1") << Frames::alarm(1, 3) << "0110001A0001034FD9";
    QTest::newRow("alarm 254, sound 2") << Frames::alarm(254, 5) << "FE10001A000105C0D4";
    QTest::newRow("ID request") << Frames::idRequest(1) << "01013000000F730E";
    QTest::newRow("ID write, ones") << Frames::idWrite(1, ones) << "01023000000F313131313131313131313131313131A411";
    QTest::newRow("ID write, counting") << Frames::idWrite(1, counting)
                                        << "01023000000F313233343536373839303132333435C87A";
    QTest::newRow("address request") << Frames::addressRequest(1) << "0109004000011DDF";
    QTest::newRow("address write") << Frames::addressWrite(1, 2) << "010800400001029F19";
    // The argument is a code, not the rate: 9600 is sent as 03 and 115200 as 07.
    QTest::newRow("baud 9600") << Frames::baudWrite(1, 3) << "010800410001035F25";
    QTest::newRow("baud 115200") << Frames::baudWrite(1, 7) << "010800410001075EE6";
    QTest::newRow("status 1") << Frames::statusRequest(1) << "0109001A00013DCC";
    QTest::newRow("status 254") << Frames::statusRequest(254) << "FE09001A000129C3";
    QTest::newRow("play, start-up data") << Frames::play(1, {0, 0, 0, 1}) << "0110001A00040000000167C3";
    QTest::newRow("play, all off") << Frames::play(1, {0, 0, 0, 0}) << "0110001A000400000000A603";
    QTest::newRow("play 3 5 0 2") << Frames::play(1, {3, 5, 0, 2}) << "0110001A0004030500023787";
    QTest::newRow("version request") << Frames::versionRequest(1) << "010140000008280C";
}

void FrameTextTest::frameShouldGiveItsFrameText()
{
    QFETCH(Frames::Request, request);
    QFETCH(QString, text);
    QCOMPARE(Frames::text(request), text);
}

void FrameTextTest::spacedTextShouldPrefixEveryPiece_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spaced");
    QTest::newRow("frame") << "0110001A0001000FD8" << "--01--10--00--1A--00--01--00--0F--D8";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks at the ends") << "  0110 " << "--01--10";
    // The display form drops a digit without a partner, whereas toBytes below refuses the whole
    // text.
    QTest::newRow("lone last digit") << "011" << "--01";
    // Two frames run together are split into pairs like one; no mark shows where the second
    // begins.
    QTest::newRow("two replies") << "0110001A00013DCC" "0109" << "--01--10--00--1A--00--01--3D--CC--01--09";
}

void FrameTextTest::spacedTextShouldPrefixEveryPiece()
{
    QFETCH(QString, text);
    QFETCH(QString, spaced);
    QCOMPARE(FrameText::spaced(text), spaced);
}

void FrameTextTest::frameTextShouldTurnBackIntoBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("frame") << "0110001A0001000FD8" << true << QByteArray::fromHex("0110001A0001000FD8");
    QTest::newRow("lowercase") << "a00aaa0a" << true << QByteArray::fromHex("A00AAA0A");
    QTest::newRow("blanks at the ends") << " A00A " << true << QByteArray::fromHex("A00A");
    // Empty text gives no value at all, which differs from a valid but empty array.
    QTest::newRow("empty") << "" << false << QByteArray();
    QTest::newRow("odd") << "A00" << false << QByteArray();
    QTest::newRow("not hex") << "A0ZZ" << false << QByteArray();
    QTest::newRow("inner blank") << "A0 0A" << false << QByteArray();
}

void FrameTextTest::frameTextShouldTurnBackIntoBytes()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QByteArray, bytes);
    const std::optional<QByteArray> result = FrameText::toBytes(text);
    // This has to come before the contents are compared: it leaves the slot on a mismatch, so
    // result holds a value when it is dereferenced. The bytes of invalid rows aren't looked at.
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, bytes);
}

ALARM_TEST_MAIN(FrameTextTest)
#include "tst_frametext.moc"
