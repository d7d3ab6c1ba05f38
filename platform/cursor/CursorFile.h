#pragma once

#include <QByteArray>
#include <QCursor>
#include <QPoint>
#include <QString>

#include <optional>

namespace platform {

// Two-colour mouse cursors from Windows .cur files. Qt's image reader decodes
// the picture but drops the hot spot, which sits in the file's directory entry.
class CursorFile {
public:
    // The cursor in the file at path (resource paths work). When the file is
    // missing or not a usable cursor, warns and gives the platform's pointing hand.
    static QCursor load(const QString &path);

    // Hot spot of the first image, from the directory; nothing unless the
    // bytes hold a complete directory whose first image lies inside them and
    // whose hot spot lies inside that image.
    static std::optional<QPoint> hotSpot(const QByteArray &curBytes);
};

} // namespace platform
