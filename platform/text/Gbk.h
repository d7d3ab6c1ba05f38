#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Code page 936 (GBK) bytes to text. Never fails: a pair that GBK does not
// define, or a lead byte with nothing after it, gives U+FFFD.
QString decodeGbk(const QByteArray &bytes);

} // namespace platform
