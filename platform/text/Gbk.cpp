#include "platform/text/Gbk.h"

#include <QStringDecoder>

namespace platform {

QString decodeGbk(const QByteArray &bytes)
{
    // Stateless so that a lead byte at the end is not held back for a later call.
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() && (text.isEmpty() || text.back() != QChar::ReplacementCharacter)) {
        // A lone lead byte at the end is dropped silently by the decoder; show it.
        const auto last = static_cast<unsigned char>(bytes.back());
        if (last >= 0x81 && last <= 0xFE)
            text.append(QChar::ReplacementCharacter);
    }
    return text;
}

} // namespace platform
