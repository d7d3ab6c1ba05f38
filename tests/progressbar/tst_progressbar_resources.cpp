/*
 * Checks the picture files built into the program, without using the control itself. Each file is
 * read twice: as raw bytes, whose GIF or BMP structure gifFault and bmpFault walk, and as a
 * decoded QImage, whose colours are compared. The Skins table drives the picture tests; its index
 * is the look number and its fields give the file names and the expected block colours. The last
 * test checks the parts of img.bmp that hold the frame colours, using the same values as
 * tst_progressbar_frame.cpp.
 */
#include "support/TestMain.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

namespace {

QRgb rgbAt(const QImage &image, int x, int y)
{
    // Forces full alpha, so that comparing with a qRgb value, which is opaque, depends on the
    // colour alone.
    return image.pixel(x, y) | 0xFF000000u;
}

int brightness(QRgb c)
{
    // A plain sum from 0 to 765, used only to order shades: (149, 233, 150) gives 532 and (41,
    // 210, 44) gives 295.
    return qRed(c) + qGreen(c) + qBlue(c);
}

QByteArray bytesOf(const QString &name)
{
    QFile file(QStringLiteral(":/progressbar/") + name);
    // A file that cannot be opened gives an empty array, which the calling test reports by file
    // name.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

quint16 u16(const QByteArray &data, int at)
{
    // Neither this nor u32 checks the range, so callers must make sure that the bytes exist first.
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 u32(const QByteArray &data, int at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// Walks a GIF's blocks; an empty result means it is GIF89a with one global
// colour table, one image without interlacing, and no extension block.
QString gifFault(const QByteArray &data, int width, int height)
{
    if (!data.startsWith("GIF89a"))
        return QStringLiteral("signature is not GIF89a");
    // The size test comes first so that the reads at 6 and 8 stay within the data. 13 bytes are
    // the signature plus the logical screen descriptor.
    if (data.size() < 13 || u16(data, 6) != width || u16(data, 8) != height)
        return QStringLiteral("logical screen size");
    const quint8 flags = quint8(data[10]);
    int at = 13;
    // The low three bits give the size of the colour table: a value of 2 means 2 << 2 = 8 colours
    // of 3 bytes, which puts the first block at 13 + 24 = 37.
    if (flags & 0x80)
        at += 3 * (2 << (flags & 0x07));
    int images = 0;
    while (at < data.size()) {
        const quint8 introducer = quint8(data[at]);
        // The trailer must be the very last byte, and exactly one image must have come before it.
        if (introducer == 0x3B)
            return at + 1 == data.size() ? (images == 1 ? QString() : QStringLiteral("image count"))
                                         : QStringLiteral("bytes after the trailer");
        if (introducer == 0x21)
            return QStringLiteral("extension block at %1").arg(at);
        // An image descriptor is 10 bytes long, so this test also protects the reads at offsets 5,
        // 7 and 9 below.
        if (introducer != 0x2C || at + 10 > data.size())
            return QStringLiteral("unknown block at %1").arg(at);
        if (u16(data, at + 5) != width || u16(data, at + 7) != height)
            return QStringLiteral("image size");
        const quint8 imageFlags = quint8(data[at + 9]);
        if (imageFlags & 0x40)
            return QStringLiteral("interlaced");
        // Skips the descriptor, then the image's own colour table if its flag is set.
        at += 10;
        if (imageFlags & 0x80)
            at += 3 * (2 << (imageFlags & 0x07));
        ++at; // LZW minimum code size
        // Image data comes in sub-blocks, each a length byte followed by that many bytes; a zero
        // length ends them and is skipped after the loop. If the data is cut short, the position
        // passes the end and the result is "no trailer".
        while (at < data.size() && data[at] != 0)
            at += 1 + quint8(data[at]);
        ++at;
        ++images;
    }
    return QStringLiteral("no trailer");
}

// Empty when the BMP is an uncompressed 24-bit bitmap of the given size.
QString bmpFault(const QByteArray &data, int width, int height)
{
    // 54 bytes are the 14-byte file header plus the 40-byte info header, so the fixed offsets
    // below can be read.
    if (data.size() < 54 || !data.startsWith("BM"))
        return QStringLiteral("signature");
    const quint32 offset = u32(data, 10);
    const qint32 w = qint32(u32(data, 18));
    const qint32 h = qint32(u32(data, 22));
    if (u32(data, 14) < 40)
        return QStringLiteral("header size");
    // A BMP height may be negative, which means that its rows run from top to bottom; both
    // directions are accepted.
    if (w != width || qAbs(h) != height)
        return QStringLiteral("size %1 x %2").arg(w).arg(h);
    if (u16(data, 26) != 1 || u16(data, 28) != 24)
        return QStringLiteral("not 24-bit");
    if (u32(data, 30) != 0)
        return QStringLiteral("compressed");
    // Rows are padded to a multiple of 4 bytes: 8 px take 24 bytes and 59 px take 177, padded to
    // 180.
    const int stride = (width * 3 + 3) & ~3;
    // The size in the header must match the file, and the pixel rows must end exactly at its last
    // byte, with nothing after them.
    if (u32(data, 2) != quint32(data.size()) || offset + quint32(stride * height) != quint32(data.size()))
        return QStringLiteral("pixel data size");
    return {};
}

// One look: the stem of its file names, the file type of its pale, medium and block pictures, and
// the colours of the block's first, darkest and last rows.
struct SkinRow {
    const char *name;
    const char *kinds[3];
    QRgb top, darkest, bottom;
    int darkestRow;
};

// The order matters: skinPicture uses the look number as the index, and the data functions take
// their row names from here.
const SkinRow Skins[] = {
    {"master", {"gif", "gif", "bmp"}, qRgb(149, 233, 150), qRgb(41, 210, 44), qRgb(117, 226, 119), 5},
    {"blue", {"gif", "gif", "bmp"}, qRgb(64, 159, 255), qRgb(0, 118, 236), qRgb(51, 153, 255), 5},
    {"bluemet", {"bmp", "bmp", "bmp"}, qRgb(88, 145, 185), qRgb(9, 60, 45), qRgb(55, 117, 158), 5},
    {"goldmet", {"bmp", "bmp", "bmp"}, qRgb(236, 211, 159), qRgb(216, 166, 47), qRgb(226, 195, 102), 5},
    {"grmet", {"gif", "gif", "bmp"}, qRgb(149, 179, 142), qRgb(118, 166, 106), qRgb(152, 200, 140), 6},
    {"greymet", {"gif", "gif", "gif"}, qRgb(203, 203, 203), qRgb(108, 108, 108), qRgb(168, 168, 168), 5},
    {"orangemet", {"gif", "gif", "gif"}, qRgb(255, 233, 150), qRgb(255, 210, 45), qRgb(255, 226, 119), 5},
    {"redmet", {"gif", "gif", "bmp"}, qRgb(233, 168, 127), qRgb(229, 126, 63), qRgb(235, 184, 154), 4},
};

QString fileName(const SkinRow &skin, int picture)
{
    // Look 0, picture 2 becomes "master2.bmp".
    return QStringLiteral("%1%2.%3").arg(QLatin1String(skin.name)).arg(picture).arg(QLatin1String(skin.kinds[picture]));
}

QImage skinPicture(int look, int picture)
{
    // A picture that fails to load is a null image, so the tests compare its size before reading
    // pixels.
    return QImage(QStringLiteral(":/progressbar/") + fileName(Skins[look], picture));
}

} // namespace

class tst_ProgressBarResources : public QObject {
    Q_OBJECT
private slots:
    void shouldStorePicturesInTheirFileForm_data();
    void shouldStorePicturesInTheirFileForm();
    void shouldShadeBlockRowsTopToDarkestToBottom_data();
    void shouldShadeBlockRowsTopToDarkestToBottom();
    void shouldKeepDefaultBlockRowsExactly();
    void shouldShadeTintsLighterLeftToDarkerRight_data();
    void shouldShadeTintsLighterLeftToDarkerRight();
    void shouldKeepBlankAllWhite();
    void shouldHoldFrameColoursInTheDrawnParts();
};

void tst_ProgressBarResources::shouldStorePicturesInTheirFileForm_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Every skin picture is 8 x 10; only img.bmp has another size.
    for (const SkinRow &skin : Skins)
        for (int i = 0; i < 3; ++i)
            QTest::newRow(qPrintable(fileName(skin, i))) << fileName(skin, i) << 8 << 10;
    QTest::newRow("blank.bmp") << QStringLiteral("blank.bmp") << 8 << 10;
    QTest::newRow("img.bmp") << QStringLiteral("img.bmp") << 59 << 13;
}

void tst_ProgressBarResources::shouldStorePicturesInTheirFileForm()
{
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(int, height);
    const QByteArray data = bytesOf(file);
    QVERIFY2(!data.isEmpty(), qPrintable(file));
    // The extension chooses the parser, so a file whose content does not match its name fails on
    // the signature.
    const QString fault = file.endsWith(QLatin1String(".gif")) ? gifFault(data, width, height)
                                                                : bmpFault(data, width, height);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QImage image(QStringLiteral(":/progressbar/") + file);
    QCOMPARE(image.size(), QSize(width, height));
    // The bytes are sound at this point; this adds that Qt decodes them to an opaque image, with
    // no transparent colour.
    QVERIFY(!image.hasAlphaChannel());
}

void tst_ProgressBarResources::shouldShadeBlockRowsTopToDarkestToBottom_data()
{
    QTest::addColumn<int>("look");
    for (int look = 0; look < 8; ++look)
        QTest::newRow(Skins[look].name) << look;
}

void tst_ProgressBarResources::shouldShadeBlockRowsTopToDarkestToBottom()
{
    QFETCH(int, look);
    const SkinRow &skin = Skins[look];
    const QImage block = skinPicture(look, 2);
    QCOMPARE(block.size(), QSize(8, 10));
    // Each row must be a single colour, which is why the checks after this loop need to look only
    // at column 0.
    for (int y = 0; y < 10; ++y)
        for (int x = 1; x < 8; ++x)
            QCOMPARE(rgbAt(block, x, y), rgbAt(block, 0, y));
    QCOMPARE(rgbAt(block, 0, 0), skin.top);
    QCOMPARE(rgbAt(block, 0, skin.darkestRow), skin.darkest);
    QCOMPARE(rgbAt(block, 0, 9), skin.bottom);
    // Strictly darker with each row down to the darkest, then strictly lighter to the bottom. Two
    // equal neighbouring rows fail.
    for (int y = 1; y <= skin.darkestRow; ++y)
        QVERIFY(brightness(rgbAt(block, 0, y)) < brightness(rgbAt(block, 0, y - 1)));
    for (int y = skin.darkestRow + 1; y < 10; ++y)
        QVERIFY(brightness(rgbAt(block, 0, y)) > brightness(rgbAt(block, 0, y - 1)));
}

void tst_ProgressBarResources::shouldKeepDefaultBlockRowsExactly()
{
    // All ten rows of look 0. The shading test pins only rows 0, 5 and 9 for this look and the
    // direction of change between them.
    const QRgb rows[10] = {qRgb(149, 233, 150), qRgb(124, 228, 126), qRgb(102, 223, 104), qRgb(78, 218, 80),
                           qRgb(53, 213, 56),   qRgb(41, 210, 44),   qRgb(46, 211, 49),   qRgb(65, 215, 68),
                           qRgb(91, 221, 93),   qRgb(117, 226, 119)};
    const QImage block = skinPicture(0, 2);
    for (int y = 0; y < 10; ++y)
        QCOMPARE(rgbAt(block, 0, y), rows[y]);
}

void tst_ProgressBarResources::shouldShadeTintsLighterLeftToDarkerRight_data()
{
    // Uses the same rows, one for each look, since both tests fetch only the look number.
    shouldShadeBlockRowsTopToDarkestToBottom_data();
}

void tst_ProgressBarResources::shouldShadeTintsLighterLeftToDarkerRight()
{
    QFETCH(int, look);
    const QImage pale = skinPicture(look, 0);
    const QImage medium = skinPicture(look, 1);
    const QImage block = skinPicture(look, 2);
    QCOMPARE(pale.size(), QSize(8, 10));
    QCOMPARE(medium.size(), QSize(8, 10));
    for (const QImage *tint : {&pale, &medium})
        for (int y = 0; y < 10; ++y) {
            // Neighbours may be equal, so a tint can change in steps; the check after this loop
            // demands that the row as a whole gets darker.
            for (int x = 1; x < 8; ++x)
                QVERIFY(brightness(rgbAt(*tint, x, y)) <= brightness(rgbAt(*tint, x - 1, y)));
            QVERIFY(brightness(rgbAt(*tint, 7, y)) < brightness(rgbAt(*tint, 0, y)));
        }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) {
            // At each position the pale picture is lighter than the medium one, and the medium
            // lighter than the block, so the slices of a marquee group stay distinct in every
            // look.
            QVERIFY(brightness(rgbAt(pale, x, y)) > brightness(rgbAt(medium, x, y)));
            QVERIFY(brightness(rgbAt(medium, x, y)) > brightness(rgbAt(block, x, y)));
        }
}

void tst_ProgressBarResources::shouldKeepBlankAllWhite()
{
    // Loaded straight by name, since the blank picture belongs to no skin in the table.
    const QImage blank(QStringLiteral(":/progressbar/blank.bmp"));
    QCOMPARE(blank.size(), QSize(8, 10));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x)
            QCOMPARE(rgbAt(blank, x, y), qRgb(255, 255, 255));
}

void tst_ProgressBarResources::shouldHoldFrameColoursInTheDrawnParts()
{
    const QImage img(QStringLiteral(":/progressbar/img.bmp"));
    QCOMPARE(img.size(), QSize(59, 13));
    const QRgb white = qRgb(255, 255, 255), dark = qRgb(107, 105, 107), mid = qRgb(189, 190, 189),
               light = qRgb(239, 239, 239), soft = qRgb(173, 170, 165), deep = qRgb(115, 117, 115),
               corner = qRgb(123, 125, 123);
    // Counted from the outside in, so one table serves the top rows, the left columns and, through
    // 58 - i, the right columns.
    const QRgb rowsOut[3] = {dark, mid, light};
    for (int i = 0; i < 3; ++i) {
        // Only a sample of each edge is checked: x from 3 to 14 along the top and y from 3 to 5
        // down the sides.
        for (int x = 3; x <= 14; ++x)
            QCOMPARE(rgbAt(img, x, i), rowsOut[i]);
        for (int y = 3; y <= 5; ++y) {
            QCOMPARE(rgbAt(img, i, y), rowsOut[i]);
            QCOMPARE(rgbAt(img, 58 - i, y), rowsOut[i]);
        }
    }
    // The bottom edge is read at column 3 alone, because row 10 is already white from x = 4 on, as
    // the next loop checks.
    QCOMPARE(rgbAt(img, 3, 10), light);
    QCOMPARE(rgbAt(img, 3, 11), light);
    QCOMPARE(rgbAt(img, 3, 12), dark);
    for (int y = 4; y <= 10; ++y)
        for (int x = 4; x <= 54; ++x)
            QCOMPARE(rgbAt(img, x, y), white);
    const QRgb topLeft[3][3] = {{white, soft, corner}, {soft, deep, mid}, {corner, mid, mid}};
    const QRgb bottomLeft[3][3] = {{corner, mid, light}, {soft, deep, light}, {white, soft, corner}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            QCOMPARE(rgbAt(img, x, y), topLeft[y][x]);
            // The picture is 59 px wide, so 58 - x is the mirrored column: x = 0 pairs with 58 and
            // x = 2 with 56.
            QCOMPARE(rgbAt(img, 58 - x, y), topLeft[y][x]);
            QCOMPARE(rgbAt(img, x, 10 + y), bottomLeft[y][x]);
            QCOMPARE(rgbAt(img, 58 - x, 10 + y), bottomLeft[y][x]);
        }
}

ALARM_TEST_MAIN(tst_ProgressBarResources)
#include "tst_progressbar_resources.moc"
