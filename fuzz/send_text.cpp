// The text-to-bytes step of sending: whatever is in the send box.
#include "FuzzCheck.h"

#include "console/FrameText.h"

#include <cstddef>
#include <cstdint>

namespace {

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Works out separately what the converter should accept: non-empty text of even length, hex digits
// only, in either case. "A1b2" passes; "A1b" and "A1 2" do not.
bool isFrameText(const QString &trimmed)
{
    if (trimmed.isEmpty() || trimmed.size() % 2 != 0)
        return false;
    for (const QChar c : trimmed)
        if (!isHex(c))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzzcheck::utf8(data, size);
    const QString trimmed = text.trimmed();
    const std::optional<QByteArray> bytes = FrameText::toBytes(text);

    // Both sides must agree in both directions, so wrongly refused text is a finding just as
    // wrongly accepted text is.
    FUZZ_CHECK(bytes.has_value() == isFrameText(trimmed), "text", text);
    if (bytes) {
        FUZZ_CHECK(bytes->size() * 2 == trimmed.size(), "text", text);
        // Compared in capitals because the case typed is not kept: "0a" must come back as "0A".
        FUZZ_CHECK(FrameText::fromBytes(*bytes) == trimmed.toUpper(), "text", text, "back",
                   FrameText::fromBytes(*bytes));
    }
    return 0;
}
