/*
 * Checks the console's embedded photographs, icon and hand cursor, both as raw bytes and as
 * decoded pictures. The raw checks read header fields at fixed little-endian offsets, because a
 * decoder would hide details such as an entry's length or colour depth. The decoded checks look at
 * sizes, transparency and the colours of single pixels. The cursor tests also hold
 * platform::CursorFile's results against the same hand.cur. Tests share no state: they load their
 * resource afresh.
 */
#include "platform/cursor/CursorFile.h"
#include "support/TestMain.h"

#include <QBitmap>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QtEndian>

namespace {

// A resource that cannot be opened gives an empty array, so a caller has to notice the loss from
// the content or the size.
QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// There is no bounds check: at + 2 must not exceed bytes.size(). The offset may be odd, since
// qFromLittleEndian reads unaligned addresses.
quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Seven files cover variants 0 to 8, as two of them serve a pair each. The rows of
// shouldLoadEachPhotographAsJpegOfItsSize_data repeat these names and have to be kept in step.
const QStringList kPhotographs = {
    QStringLiteral("photo0.jpg"),   QStringLiteral("photo1.jpg"),   QStringLiteral("photo2.jpg"),
    QStringLiteral("photo3.jpg"),   QStringLiteral("photo4_7.jpg"), QStringLiteral("photo5_6.jpg"),
    QStringLiteral("photo8.jpg"),
};

// The window shows each photograph stretched into a square of this side.
constexpr int kShownSide = 133;

} // namespace

// Qt Test finds the tests as private slots and pairs a slot with its _data twin by name. As the
// class is defined in a .cpp file, its generated meta-object code is included at the end.
class ConsolePicturesTest : public QObject {
    Q_OBJECT
private slots:
    void shouldLoadEachPhotographAsJpegOfItsSize_data();
    void shouldLoadEachPhotographAsJpegOfItsSize();
    void shouldShowSevenDistinctPhotographsAtTheirShownSize();

    void shouldOfferTheIconAtSixteenThirtyTwoAndFortyEight();
    void shouldHoldNineBitmapIconImagesAtThreeDepthsEach();
    void shouldDecodeEveryIconImage();

    void shouldReadTheHandCursorHotSpotFromItsHeader();
    void shouldDrawTheHandInTwoColoursOverTransparency();
    void shouldPutTheHotSpotOnTheRaisedFingertip();
    void shouldBuildTheCursorFromTheHandsPixels();
};

void ConsolePicturesTest::shouldLoadEachPhotographAsJpegOfItsSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("variant 0") << "photo0.jpg" << QSize(460, 460);
    QTest::newRow("variant 1") << "photo1.jpg" << QSize(460, 460);
    QTest::newRow("variant 2") << "photo2.jpg" << QSize(460, 460);
    QTest::newRow("variant 3") << "photo3.jpg" << QSize(403, 460);
    QTest::newRow("variants 4 and 7") << "photo4_7.jpg" << QSize(460, 460);
    QTest::newRow("variants 5 and 6") << "photo5_6.jpg" << QSize(460, 460);
    QTest::newRow("variant 8") << "photo8.jpg" << QSize(460, 460);
}

void ConsolePicturesTest::shouldLoadEachPhotographAsJpegOfItsSize()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QByteArray bytes = resourceBytes(QStringLiteral(":/console/") + name);
    // A JPEG stream opens with the marker FF D8, followed by the FF of the next marker. A resource
    // that failed to open is empty and stops here too.
    QVERIFY2(bytes.startsWith("\xFF\xD8\xFF"), "not a JPEG stream");

    QImageReader reader(QStringLiteral(":/console/") + name);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
}

void ConsolePicturesTest::shouldShowSevenDistinctPhotographsAtTheirShownSize()
{
    // Filled in the order of kPhotographs, so an index also names the file in the failure message.
    QList<QImage> shown;
    for (const QString &name : kPhotographs) {
        const QImage image(QStringLiteral(":/console/") + name);
        QVERIFY2(!image.isNull(), qPrintable(name));
        // Ignoring the aspect ratio makes the result exactly 133 x 133. Otherwise the 403 x 460
        // photograph would come out about 117 wide and the pixel loops below would run past its
        // edge.
        shown << image.scaled(kShownSide, kShownSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    }
    // Mean difference per channel over the shown square: a few units would be
    // JPEG noise or a recoloured copy; distinct drawings differ far more.
    for (qsizetype a = 0; a < shown.size(); ++a) {
        // Starting at a + 1 compares a pair once and never an image with itself: seven images give
        // 21 pairs.
        for (qsizetype b = a + 1; b < shown.size(); ++b) {
            qint64 sum = 0;
            for (int y = 0; y < kShownSide; ++y) {
                for (int x = 0; x < kShownSide; ++x) {
                    const QRgb p = shown[a].pixel(x, y);
                    const QRgb q = shown[b].pixel(x, y);
                    sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
                }
            }
            // The divisor is the number of channel samples, 3 x 133 x 133 = 53067, so the limit is
            // passed once the summed difference exceeds 318402.
            const double mean = double(sum) / (3.0 * kShownSide * kShownSide);
            QVERIFY2(mean > 6.0, qPrintable(QStringLiteral("%1 and %2 differ by only %3")
                                                .arg(kPhotographs[a], kPhotographs[b])
                                                .arg(mean)));
        }
    }
}

void ConsolePicturesTest::shouldOfferTheIconAtSixteenThirtyTwoAndFortyEight()
{
    const QIcon icon(QStringLiteral(":/console/icon.ico"));
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 32, 48}) {
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        const QImage picture = icon.pixmap(QSize(side, side)).toImage();
        QCOMPARE(picture.size(), QSize(side, side));
        // Transparent around the drawing, and the drawing itself present.
        QCOMPARE(qAlpha(picture.pixel(side - 1, side - 1)), 0);
        // Counts fully opaque pixels only. More than a quarter must be drawn: over 64 of the 256
        // at side 16, over 576 of the 2304 at side 48.
        int opaque = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                opaque += qAlpha(picture.pixel(x, y)) == 255;
        QVERIFY2(opaque > side * side / 4, qPrintable(QString::number(side)));
    }
}

void ConsolePicturesTest::shouldHoldNineBitmapIconImagesAtThreeDepthsEach()
{
    const QByteArray ico = resourceBytes(QStringLiteral(":/console/icon.ico"));
    QVERIFY(ico.size() >= 6);
    QCOMPARE(u16(ico, 0), quint16(0));
    QCOMPARE(u16(ico, 2), quint16(1));
    QCOMPARE(u16(ico, 4), quint16(9));
    // A 6-byte header and nine 16-byte entries make 150 bytes; the loop below reads the entries
    // without further checks.
    QVERIFY(ico.size() >= 6 + 9 * 16);

    QSet<QPair<int, int>> found;
    for (int i = 0; i < 9; ++i) {
        const qsizetype entry = 6 + 16 * i;
        const int side = static_cast<unsigned char>(ico[entry]);
        QCOMPARE(static_cast<unsigned char>(ico[entry + 1]), static_cast<unsigned char>(side));
        const int depth = u16(ico, entry + 6);
        // The colour count is a single byte: 16 for four bits, and 0 for 8 bits, as 256 does not
        // fit, and for 32 bits, which have no palette.
        QCOMPARE(static_cast<unsigned char>(ico[entry + 2]), static_cast<unsigned char>(depth == 4 ? 16 : 0));
        const quint32 length = u32(ico, entry + 8);
        const quint32 offset = u32(ico, entry + 12);
        // Widened to 64 bits so that offset + length cannot wrap round and seem to fit.
        QVERIFY(qint64(offset) + length <= ico.size());

        // A BMP image, not PNG: BITMAPINFOHEADER with the height doubled for the mask.
        QVERIFY2(!ico.mid(offset, 8).startsWith("\x89PNG"), "PNG entry");
        QCOMPARE(u32(ico, offset), quint32(40));
        QCOMPARE(qint32(u32(ico, offset + 4)), side);
        QCOMPARE(qint32(u32(ico, offset + 8)), 2 * side);
        QCOMPARE(u16(ico, offset + 12), quint16(1));
        QCOMPARE(int(u16(ico, offset + 14)), depth);
        QCOMPARE(u32(ico, offset + 16), quint32(0)); // uncompressed

        const qint64 paletteBytes = depth == 32 ? 0 : (qint64(1) << depth) * 4;
        // Rows are padded to whole 32-bit words. Side 16 at 4 bits is 64 bits, so 8 bytes; its
        // mask row of 16 bits still takes 4 bytes.
        const qint64 xorStride = (qint64(side) * depth + 31) / 32 * 4;
        const qint64 andStride = (qint64(side) + 31) / 32 * 4;
        // For side 16 at 4 bits: 40 + 64 + (8 + 4) * 16 = 296 bytes.
        QCOMPARE(qint64(length), 40 + paletteBytes + (xorStride + andStride) * side);
        found.insert({side, depth});
    }
    QSet<QPair<int, int>> expected;
    for (int side : {16, 32, 48})
        for (int depth : {4, 8, 32})
            expected.insert({side, depth});
    // Nine entries have to fill nine combinations, so a duplicate would leave one missing and fail
    // here.
    QCOMPARE(found, expected);
}

void ConsolePicturesTest::shouldDecodeEveryIconImage()
{
    QImageReader reader(QStringLiteral(":/console/icon.ico"));
    QCOMPARE(reader.imageCount(), 9);
    const QByteArray ico = resourceBytes(QStringLiteral(":/console/icon.ico"));
    for (int i = 0; i < 9; ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // The expected size comes from the directory entry with the same index, so the reader's
        // order is checked along with the size.
        const int side = static_cast<unsigned char>(ico[6 + 16 * i]);
        QCOMPARE(image.size(), QSize(side, side));
        // The lens is red at every depth: its centre, left of the middle.
        const QRgb lens = image.convertToFormat(QImage::Format_ARGB32).pixel(side * 5 / 16, side * 10 / 16);
        QCOMPARE(qAlpha(lens), 255);
        // Red has to be more than twice green and blue, which leaves room for the nearest palette
        // colour at low depths. At side 16 the sampled point is (5, 10).
        QVERIFY2(qRed(lens) > 2 * qGreen(lens) && qRed(lens) > 2 * qBlue(lens),
                 qPrintable(QStringLiteral("image %1: %2").arg(i).arg(lens, 8, 16)));
    }
}

void ConsolePicturesTest::shouldReadTheHandCursorHotSpotFromItsHeader()
{
    const QByteArray cur = resourceBytes(QStringLiteral(":/console/hand.cur"));
    QCOMPARE(u16(cur, 2), quint16(2)); // a cursor file, not an icon
    QCOMPARE(platform::CursorFile::hotSpot(cur), std::optional<QPoint>(QPoint(13, 9)));

    // When load fails it returns a pointing hand, so the bitmap shape shows that the file itself
    // was used.
    const QCursor cursor = platform::CursorFile::load(QStringLiteral(":/console/hand.cur"));
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(13, 9));
    QCOMPARE(cursor.bitmap().size(), QSize(32, 32));
    QCOMPARE(cursor.mask().size(), QSize(32, 32));
}

void ConsolePicturesTest::shouldDrawTheHandInTwoColoursOverTransparency()
{
    const QByteArray cur = resourceBytes(QStringLiteral(":/console/hand.cur"));
    // One 32 x 32 two-colour image: directory entry and bitmap header agree.
    QCOMPARE(u16(cur, 4), quint16(1));
    QCOMPARE(static_cast<unsigned char>(cur[6]), static_cast<unsigned char>(32));
    QCOMPARE(static_cast<unsigned char>(cur[7]), static_cast<unsigned char>(32));
    QCOMPARE(static_cast<unsigned char>(cur[8]), static_cast<unsigned char>(2));
    // The only entry starts at byte 6 and keeps the image offset 12 bytes further on.
    const quint32 offset = u32(cur, 18);
    QCOMPARE(int(u16(cur, offset + 14)), 1);

    const QImage hand = QImage(QStringLiteral(":/console/hand.cur")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(hand.size(), QSize(32, 32));
    int black = 0;
    int white = 0;
    int clear = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = hand.pixel(x, y);
            // Transparency is tested first, so the colour stored under a clear pixel does not
            // matter. Partly transparent pixels match no case and fail.
            if (qAlpha(p) == 0)
                ++clear;
            else if (p == qRgba(0, 0, 0, 255))
                ++black;
            else if (p == qRgba(255, 255, 255, 255))
                ++white;
            else
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(p, 8, 16)));
        }
    }
    QVERIFY(black > 0);
    QVERIFY(white > 0);
    QVERIFY(clear > 0);
}

void ConsolePicturesTest::shouldPutTheHotSpotOnTheRaisedFingertip()
{
    const QImage hand = QImage(QStringLiteral(":/console/hand.cur")).convertToFormat(QImage::Format_ARGB32);
    // The same point that the hot spot test expects from the header, here looked up in the
    // picture.
    QCOMPARE(qAlpha(hand.pixel(13, 9)), 255);
    // The tip is the hand's highest point: nothing drawn above row 9.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 32; ++x)
            QCOMPARE(qAlpha(hand.pixel(x, y)), 0);
    // A raised finger: the hand stays narrow for a few rows below the tip.
    for (int y = 10; y < 14; ++y) {
        int drawn = 0;
        for (int x = 0; x < 32; ++x)
            drawn += qAlpha(hand.pixel(x, y)) != 0;
        QVERIFY2(drawn <= 6, qPrintable(QString::number(y)));
        QCOMPARE(qAlpha(hand.pixel(13, y)), 255);
    }
}

void ConsolePicturesTest::shouldBuildTheCursorFromTheHandsPixels()
{
    const QImage hand = QImage(QStringLiteral(":/console/hand.cur")).convertToFormat(QImage::Format_ARGB32);
    const QCursor cursor = platform::CursorFile::load(QStringLiteral(":/console/hand.cur"));
    const QImage bits = cursor.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_RGB32);
    // QBitmap shows set bits black: a set mask bit is drawn, a set bitmap bit is black.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = hand.pixel(x, y);
            const bool drawn = qAlpha(p) != 0;
            // Red alone is enough to tell black from white, the two colours that the hand is drawn
            // in.
            const bool isBlack = drawn && qRed(p) == 0;
            // A black pixel is black in both bitmaps, a white one only in the mask, and a clear
            // one in neither. Comparing for equality also catches bits that are set outside the
            // hand.
            QCOMPARE(mask.pixel(x, y) == qRgb(0, 0, 0), drawn);
            QCOMPARE(bits.pixel(x, y) == qRgb(0, 0, 0), isBlack);
        }
    }
}

ALARM_TEST_MAIN(ConsolePicturesTest)
#include "tst_console_pictures.moc"
