#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

// A broken property is a finding: say which and abort, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition, ...)                                                                                   \
    do {                                                                                                             \
        if (!(condition)) {                                                                                          \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                   \
            fuzzcheck::explain(__VA_ARGS__);                                                                         \
            std::abort();                                                                                            \
        }                                                                                                            \
    } while (false)

namespace fuzzcheck {

inline void explain() {}

template <typename... Rest>
void explain(const char *label, const QString &value, const Rest &...rest)
{
    std::fprintf(stderr, "  %s: \"%s\"\n", label, value.toUtf8().constData());
    explain(rest...);
}

// Input bytes as text. Invalid UTF-8 becomes U+FFFD, as a QString from any outside source would.
inline QString utf8(const unsigned char *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

inline QByteArray bytes(const unsigned char *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

} // namespace fuzzcheck
