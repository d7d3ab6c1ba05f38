/*
 * Turns a port number into the path of a device that can be opened. resolve() asks candidate() for
 * a path, which prefers an entry in the override directory to the fixed table, and outside Windows
 * it then checks that the path leads to a character device.
 */
#include "platform/serial/PortResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#endif

namespace serial {

QString PortResolver::tableDevice(int port)
{
#if defined(Q_OS_WIN)
    if (port < 1)
        return {};
    return QStringLiteral("COM%1").arg(port);
#else
    // Each range is shifted to count from zero, so port 40 becomes /dev/ttyUSB7.
    if (port >= 1 && port <= 32)
        return QStringLiteral("/dev/ttyS%1").arg(port - 1);
    if (port >= 33 && port <= 96)
        return QStringLiteral("/dev/ttyUSB%1").arg(port - 33);
    if (port >= 97 && port <= 128)
        return QStringLiteral("/dev/ttyACM%1").arg(port - 97);
    return {};
#endif
}

QString PortResolver::candidate(int port)
{
    const QString overrideDir = qEnvironmentVariable(OverrideVariable);
    if (!overrideDir.isEmpty() && port >= 1 && QFileInfo(overrideDir).isDir()) {
        const QString entry = QDir(overrideDir).filePath(QStringLiteral("COM%1").arg(port));
        // exists() follows links; a dangling link is still an entry here
        const QFileInfo info(entry);
        if (info.exists() || info.isSymLink())
            return entry;
    }
    return tableDevice(port);
}

QString PortResolver::resolve(int port, QString *reason)
{
    // The caller may pass no reason pointer, so it is tested before it is written.
    const auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QString();
    };

    const QString path = candidate(port);
    if (path.isEmpty())
        return fail(QStringLiteral("no device is assigned to port %1").arg(port));

#if defined(Q_OS_WIN)
    // Nothing is checked on Windows; a missing device shows only when the port is opened.
    return path;
#else
    struct stat st {};
    // stat() follows links, so a dangling override entry fails here with the system's reason.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return fail(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISCHR(st.st_mode))
        return fail(QStringLiteral("%1: not a character device").arg(path));
    // The canonical node, so that every path to one device shares one lock
    const QString device = QFileInfo(path).canonicalFilePath();
    // The path is empty if the device vanished after the stat() above.
    if (device.isEmpty())
        return fail(QStringLiteral("%1: cannot follow the link").arg(path));
    return device;
#endif
}

} // namespace serial
