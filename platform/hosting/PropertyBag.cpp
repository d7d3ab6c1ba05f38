/*
 * Keeps a control's properties as a short list searched from the front, ignoring letter case. All
 * lookups go through find(), and write() keeps one entry for a key by removing the old one before
 * it appends.
 */
#include "platform/hosting/PropertyBag.h"

#include <algorithm>

namespace hosting {

const PropertyBag::Entry *PropertyBag::find(const QString &key) const
{
    for (const Entry &entry : m_entries)
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

QVariant PropertyBag::read(const QString &key, const QVariant &defaultValue) const
{
    const Entry *entry = find(key);
    return entry ? entry->value : defaultValue;
}

int PropertyBag::readInt(const QString &key, int defaultValue) const
{
    const Entry *entry = find(key);
    if (!entry)
        return defaultValue;
    bool ok = false;
    // A stored value that is no number, such as the text "abc", yields the default just as a
    // missing key does.
    const int value = entry->value.toInt(&ok);
    return ok ? value : defaultValue;
}

QString PropertyBag::readString(const QString &key, const QString &defaultValue) const
{
    const Entry *entry = find(key);
    return entry ? entry->value.toString() : defaultValue;
}

void PropertyBag::write(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    // Removing first means a rewritten key moves to the end and takes the new spelling. It also
    // lets a default value clear an old entry.
    std::erase_if(m_entries, [&](const Entry &e) { return e.key.compare(key, Qt::CaseInsensitive) == 0; });
    if (value == defaultValue)
        return;
    m_entries.push_back({key, value});
}

bool PropertyBag::contains(const QString &key) const
{
    return find(key) != nullptr;
}

bool operator==(const PropertyBag &a, const PropertyBag &b)
{
    // Stricter than the lookup: order and letter case count here, so bags holding "Caption" and
    // "caption" differ.
    return std::equal(a.m_entries.begin(), a.m_entries.end(), b.m_entries.begin(), b.m_entries.end(),
                      [](const PropertyBag::Entry &x, const PropertyBag::Entry &y) {
                          return x.key == y.key && x.value == y.value;
                      });
}

} // namespace hosting
