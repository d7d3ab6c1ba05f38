#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace hosting {

// The properties a hosted control stores in its host: keys matched without
// regard to letter case, kept in the order they were written.
class PropertyBag {
public:
    struct Entry {
        QString key;
        QVariant value;
    };

    // The stored value, or the default when the key is missing.
    QVariant read(const QString &key, const QVariant &defaultValue) const;
    int readInt(const QString &key, int defaultValue) const;
    QString readString(const QString &key, const QString &defaultValue) const;

    // Stores the value unless it equals its default; a default-valued write
    // removes an earlier entry under the key.
    void write(const QString &key, const QVariant &value, const QVariant &defaultValue);

    bool contains(const QString &key) const;
    const std::vector<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }

    friend bool operator==(const PropertyBag &, const PropertyBag &);

private:
    const Entry *find(const QString &key) const;
    std::vector<Entry> m_entries;
};

} // namespace hosting
