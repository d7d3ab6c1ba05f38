// The stored-design reader and writer on arbitrary text.
#include "FuzzCheck.h"

#include "platform/hosting/StoredForm.h"

#include <cstddef>
#include <cstdint>

namespace {

using hosting::StoredForm;

QString describe(const StoredForm &form)
{
    return hosting::writeStoredForm(form);
}

// Compares by position, so a change in the order of controls or of their properties counts as a
// difference. The size checks come first because the loops index both lists with one counter.
bool sameControls(const StoredForm &a, const StoredForm &b)
{
    if (a.controls.size() != b.controls.size())
        return false;
    for (std::size_t i = 0; i < a.controls.size(); ++i) {
        const hosting::StoredControl &x = a.controls[i];
        const hosting::StoredControl &y = b.controls[i];
        if (x.className != y.className || x.name != y.name)
            return false;
        const auto &ex = x.properties.entries();
        const auto &ey = y.properties.entries();
        if (ex.size() != ey.size())
            return false;
        // The type ids are compared as well because QVariant equality converts between numeric
        // types: an int 1 equals a double 1.0.
        for (std::size_t k = 0; k < ex.size(); ++k)
            if (ex[k].key != ey[k].key || ex[k].value.typeId() != ey[k].value.typeId() || ex[k].value != ey[k].value)
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzzcheck::utf8(data, size);
    const hosting::StoredFormResult first = hosting::readStoredForm(text);
    if (!first.form) {
        const auto lines = text.split(u'\n').size();
        FUZZ_CHECK(first.error.line >= 1 && first.error.line <= lines, "text", text, "error", first.error.toString());
        FUZZ_CHECK(!first.error.message.isEmpty(), "text", text, "error", first.error.toString());
        return 0;
    }
    FUZZ_CHECK(first.error.message.isEmpty(), "text", text, "error", first.error.toString());

    const QString written = hosting::writeStoredForm(*first.form);
    const hosting::StoredFormResult second = hosting::readStoredForm(written);
    // Whatever the reader accepted, the writer must turn into text that the reader accepts again.
    FUZZ_CHECK(second.form.has_value(), "text", text, "written", written, "error", second.error.toString());
    FUZZ_CHECK(sameControls(*first.form, *second.form), "text", text, "written", written, "read back",
               describe(*second.form));
    // Compared with the first written text rather than the input, which may be laid out
    // differently; writing must settle after one pass.
    FUZZ_CHECK(hosting::writeStoredForm(*second.form) == written, "text", text, "written", written, "written again",
               hosting::writeStoredForm(*second.form));
    return 0;
}
