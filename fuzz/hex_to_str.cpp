// Pro_Pub::Hex_To_Str on arbitrary text: the version digits of a reply go
// through it, and so may anything else a caller hands it.
#include "FuzzCheck.h"

#include "console/Pro_Pub.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString original = fuzzcheck::utf8(data, size);
    QString noBlanks;
    for (const QChar c : original)
        if (c != u' ')
            noBlanks += c;

    QString argument = original;
    const QString result = Pro_Pub::Hex_To_Str(argument);

    FUZZ_CHECK(argument == noBlanks, "original", original, "argument", argument);
    FUZZ_CHECK(result.size() <= argument.size(), "original", original, "result", result);
    FUZZ_CHECK(result.size() <= original.size(), "original", original, "result", result);

    // The blanks were all it took away: once gone, the same text comes out.
    QString again = noBlanks;
    FUZZ_CHECK(Pro_Pub::Hex_To_Str(again) == result, "original", original, "result", result);

    if (std::none_of(noBlanks.begin(), noBlanks.end(), isHex))
        FUZZ_CHECK(result.isEmpty(), "original", original, "result", result);

    // Single-byte pieces are plain ASCII.
    const bool allHex = std::all_of(noBlanks.begin(), noBlanks.end(), isHex);
    if (allHex && noBlanks.size() % 2 == 0) {
        const QByteArray bytes = QByteArray::fromHex(noBlanks.toLatin1());
        if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
            FUZZ_CHECK(result == QString::fromLatin1(bytes), "original", original, "result", result);
    }
    return 0;
}
