/*
 * Builds a two-colour cursor from the bytes of a .cur file. The directory is parsed by hand for
 * the hot spot, Qt decodes the picture, and each pixel is then reduced to one bit of shape and one
 * of colour. Every failure along the way ends in a warning and the pointing hand, so the caller
 * always gets a usable cursor.
 */
#include "platform/cursor/CursorFile.h"

#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QtGlobal>

#include <cstdint>

namespace platform {

namespace {

constexpr qsizetype kHeaderSize = 6;
constexpr qsizetype kEntrySize = 16;
constexpr quint16 kCursorType = 2;

quint16 u16At(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32At(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// A width or height byte of 0 stands for 256.
int dimension(char byte)
{
    // Goes through unsigned char because plain char may be signed: byte 0x80 must read as 128, not
    // -128.
    const int value = static_cast<unsigned char>(byte);
    return value == 0 ? 256 : value;
}

QImage monoImage(QSize size)
{
    QImage image(size, QImage::Format_MonoLSB);
    // QBitmap treats the black entry as the set bit.
    image.setColorCount(2);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    return image;
}

QCursor fallback(const QString &path, const char *why)
{
    qWarning("cursor %s: %s; using the pointing hand", qPrintable(path), why);
    return QCursor(Qt::PointingHandCursor);
}

} // namespace

// Each length check comes before the reads that depend on it, since the integer readers do no
// bounds checking of their own.
std::optional<QPoint> CursorFile::hotSpot(const QByteArray &curBytes)
{
    const qsizetype size = curBytes.size();
    if (size < kHeaderSize)
        return std::nullopt;
    const quint16 reserved = u16At(curBytes, 0);
    const quint16 type = u16At(curBytes, 2);
    const quint16 count = u16At(curBytes, 4);
    if (reserved != 0 || type != kCursorType || count == 0)
        return std::nullopt;
    // The directory holds one entry per image, so picture data can start only after all of them:
    // two images give 6 + 2 * 16 = 38.
    const qsizetype directoryEnd = kHeaderSize + kEntrySize * qsizetype(count);
    if (size < directoryEnd)
        return std::nullopt;

    const qsizetype entry = kHeaderSize;
    const int width = dimension(curBytes[entry]);
    const int height = dimension(curBytes[entry + 1]);
    const quint16 x = u16At(curBytes, entry + 4);
    const quint16 y = u16At(curBytes, entry + 6);
    // Held in 64 bits so that offset + length cannot wrap; in 32 bits, 0xFFFFFFFF + 1 would become
    // 0 and pass the size test.
    const std::uint64_t length = u32At(curBytes, entry + 8);
    const std::uint64_t offset = u32At(curBytes, entry + 12);
    if (length == 0 || offset < std::uint64_t(directoryEnd) || offset + length > std::uint64_t(size))
        return std::nullopt;
    if (x >= width || y >= height)
        return std::nullopt;
    return QPoint(x, y);
}

QCursor CursorFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fallback(path, "cannot be read");
    const QByteArray bytes = file.readAll();

    const std::optional<QPoint> hot = hotSpot(bytes);
    if (!hot)
        return fallback(path, "not a complete cursor file");
    // The fixed 32-bit format is what allows the scan lines to be read as QRgb below. A failed
    // decode stays null through the conversion.
    const QImage picture = QImage::fromData(bytes, "CUR").convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return fallback(path, "picture cannot be decoded");
    // Checked again because hotSpot used the size stated in the directory, not that of the decoded
    // picture.
    if (!picture.rect().contains(*hot))
        return fallback(path, "hot spot outside the picture");

    QImage bits = monoImage(picture.size());
    QImage mask = monoImage(picture.size());
    for (int row = 0; row < picture.height(); ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
        for (int column = 0; column < picture.width(); ++column) {
            const QRgb pixel = line[column];
            // Pixels less than half opaque keep 0 in both bitmaps, which QCursor shows as
            // transparent.
            if (qAlpha(pixel) < 128)
                continue;
            mask.setPixel(column, row, 1);
            // Mask 1 with bit 1 shows black, mask 1 with bit 0 white. Qt's grey is weighted, so
            // pure red gives 255 * 11 / 32 = 87 and turns black.
            if (qGray(pixel) < 128)
                bits.setPixel(column, row, 1);
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), hot->x(), hot->y());
}

} // namespace platform
