/*
 * Tests how platform::CursorFile reads a hot spot and what load does with a file it cannot use.
 * hotSpot is fed bytes: cursors built by smallCursor, damaged copies made by patched, and cut
 * pieces of the real hand. They pass through ExactBytes, so that reading too far shows up as an
 * error and not as a lucky value. load is fed paths, and its tests check both the fallback shape
 * and the warning that tells why.
 */
#include "platform/cursor/CursorFile.h"
#include "support/TestMain.h"

#include <QBitmap>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>

namespace {

// A minimal cursor file: directory of one 2 x 2 one-bit image.
QByteArray smallCursor(quint8 width, quint8 height, quint16 x, quint16 y)
{
    // A 40-byte header, two palette entries of 4 bytes, then two rows of picture and two of mask,
    // padded to 4 bytes a row: 64 bytes, or 86 with the directory.
    QByteArray image(40 + 8 + 4 * 2 + 4 * 2, '\0');
    qToLittleEndian<quint32>(40, image.data());
    // A directory byte writes 256 as 0, while this field holds the real number. The pixel rows
    // still cover only 2 x 2, so a cursor made with 0 serves for reading the hot spot, not for
    // decoding.
    qToLittleEndian<qint32>(width == 0 ? 256 : width, image.data() + 4);
    qToLittleEndian<qint32>(2 * (height == 0 ? 256 : height), image.data() + 8);
    qToLittleEndian<quint16>(1, image.data() + 12);
    qToLittleEndian<quint16>(1, image.data() + 14);

    QByteArray file(22, '\0');
    qToLittleEndian<quint16>(2, file.data() + 2);
    qToLittleEndian<quint16>(1, file.data() + 4);
    file[6] = char(width);
    file[7] = char(height);
    file[8] = 2;
    qToLittleEndian<quint16>(x, file.data() + 10);
    qToLittleEndian<quint16>(y, file.data() + 12);
    qToLittleEndian<quint32>(quint32(image.size()), file.data() + 14);
    qToLittleEndian<quint32>(22, file.data() + 18);
    return file + image;
}

QByteArray handCursor()
{
    QFile file(QStringLiteral(":/console/hand.cur"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The bytes in a heap block of exactly their size, so that the address
// sanitizer catches any read past the end.
class ExactBytes {
public:
    explicit ExactBytes(const QByteArray &bytes)
        : m_storage(std::make_unique<char[]>(std::size_t(qMax<qsizetype>(bytes.size(), 1))))
    {
        std::copy(bytes.cbegin(), bytes.cend(), m_storage.get());
        // fromRawData does not copy: the view points into m_storage and is valid only while this
        // object lives.
        m_view = QByteArray::fromRawData(m_storage.get(), bytes.size());
    }
    const QByteArray &view() const { return m_view; }

private:
    std::unique_ptr<char[]> m_storage;
    QByteArray m_view;
};

// The array is taken by value, so the caller's stays as it was. As many bytes go out as come in,
// which keeps later offsets in place.
QByteArray patched(QByteArray bytes, qsizetype at, QByteArray with)
{
    bytes.replace(at, with.size(), with);
    return bytes;
}

QByteArray le16(quint16 value)
{
    QByteArray out(2, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

QByteArray le32(quint32 value)
{
    QByteArray out(4, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

} // namespace

class CursorFileTest : public QObject {
    Q_OBJECT
private slots:
    void shouldReadTheHotSpotOfTheFirstImage_data();
    void shouldReadTheHotSpotOfTheFirstImage();
    void shouldRejectEveryTruncationOfARealCursor();
    void shouldRejectMalformedDirectories_data();
    void shouldRejectMalformedDirectories();

    void shouldFallBackToThePointingHandWhenTheFileIsMissing();
    void shouldFallBackToThePointingHandWhenTheFileIsTruncated();
    void shouldFallBackToThePointingHandWhenThePictureIsNotDecodable();
};

void CursorFileTest::shouldReadTheHotSpotOfTheFirstImage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::newRow("top left corner") << smallCursor(2, 2, 0, 0) << QPoint(0, 0);
    QTest::newRow("bottom right corner") << smallCursor(2, 2, 1, 1) << QPoint(1, 1);
    // Were the 0 taken literally, any point would lie outside the image.
    QTest::newRow("size byte 0 means 256") << smallCursor(0, 0, 255, 200) << QPoint(255, 200);
    QTest::newRow("the project's hand") << handCursor() << QPoint(13, 9);
}

void CursorFileTest::shouldReadTheHotSpotOfTheFirstImage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QPoint, hotSpot);
    const ExactBytes exact(bytes);
    QCOMPARE(platform::CursorFile::hotSpot(exact.view()), std::optional<QPoint>(hotSpot));
}

void CursorFileTest::shouldRejectEveryTruncationOfARealCursor()
{
    const QByteArray whole = handCursor();
    // A hand that failed to load would be empty and let the loop pass without a single check.
    QVERIFY(whole.size() > 22);
    for (qsizetype length = 0; length < whole.size(); ++length) {
        const ExactBytes exact(whole.left(length));
        QVERIFY2(!platform::CursorFile::hotSpot(exact.view()), qPrintable(QString::number(length)));
    }
}

void CursorFileTest::shouldRejectMalformedDirectories_data()
{
    const QByteArray good = smallCursor(2, 2, 1, 1);
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("icon, not cursor") << patched(good, 2, le16(1));
    QTest::newRow("reserved word set") << patched(good, 0, le16(1));
    QTest::newRow("no images") << patched(good, 4, le16(0));
    // 65535 entries of 16 bytes and the 6-byte header would need 1048566 bytes; the file has 86.
    QTest::newRow("directory longer than the file") << patched(good, 4, le16(0xFFFF));
    QTest::newRow("image runs past the end") << patched(good, 14, le32(quint32(good.size())));
    // In 32 bits, 22 + 0xFFFFFFF0 wraps to 6, which looks well inside the file.
    QTest::newRow("image size wraps 32 bits") << patched(good, 14, le32(0xFFFFFFF0u));
    QTest::newRow("image offset past the end") << patched(good, 18, le32(0xFFFFFFFFu));
    // From 6 the image would end at 70, still inside the file, so only its overlap with the
    // directory gives it away.
    QTest::newRow("image inside the directory") << patched(good, 18, le32(6));
    QTest::newRow("empty image") << patched(good, 14, le32(0));
    // Positions count from 0, so 2 is the first column outside a width of 2.
    QTest::newRow("hot spot right of the image") << smallCursor(2, 2, 2, 0);
    QTest::newRow("hot spot below the image") << smallCursor(2, 2, 0, 2);
}

void CursorFileTest::shouldRejectMalformedDirectories()
{
    QFETCH(QByteArray, bytes);
    const ExactBytes exact(bytes);
    QCOMPARE(platform::CursorFile::hotSpot(exact.view()), std::nullopt);
}

void CursorFileTest::shouldFallBackToThePointingHandWhenTheFileIsMissing()
{
    // Has to be registered before load runs; the test also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no-such\\.cur.*cannot be read")));
    const QCursor cursor = platform::CursorFile::load(QStringLiteral(":/console/no-such.cur"));
    QCOMPARE(cursor.shape(), Qt::PointingHandCursor);
}

void CursorFileTest::shouldFallBackToThePointingHandWhenTheFileIsTruncated()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cut.cur"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(handCursor().left(100));
    // Closing flushes the bytes, so that load finds them when it opens the path.
    file.close();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cut\\.cur.*not a complete cursor")));
    QCOMPARE(platform::CursorFile::load(path).shape(), Qt::PointingHandCursor);
}

void CursorFileTest::shouldFallBackToThePointingHandWhenThePictureIsNotDecodable()
{
    // A sound directory in front of a bitmap of three bits per pixel.
    QByteArray bytes = smallCursor(2, 2, 1, 1);
    // 22 skips the directory and 14 leads to the bits-per-pixel field. The directory stays valid,
    // so load gets as far as decoding.
    bytes.replace(22 + 14, 2, le16(3));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bad.cur"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bad\\.cur.*cannot be decoded")));
    QCOMPARE(platform::CursorFile::load(path).shape(), Qt::PointingHandCursor);
}

ALARM_TEST_MAIN(CursorFileTest)
#include "tst_cursorfile.moc"
