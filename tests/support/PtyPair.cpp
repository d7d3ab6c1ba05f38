/*
 * Opens a raw pseudo-terminal pair and, separately, keeps a temporary directory whose COMn entries
 * stand for serial ports. The directory is published through the environment variable named by
 * PortResolver, so a test links a port number to slavePath() before the program opens that port.
 */
#include "support/PtyPair.h"

#include "platform/serial/PortResolver.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    // After a partial failure both descriptors go back to -1, so isValid() is false while error()
    // keeps the reason.
    if (!open())
        closeBoth();
}

bool PtyPair::open()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return failed("posix_openpt");
    if (::grantpt(m_master) != 0)
        return failed("grantpt");
    if (::unlockpt(m_master) != 0)
        return failed("unlockpt");
    char name[128] = {};
    if (::ptsname_r(m_master, name, sizeof name) != 0)
        return failed("ptsname");
    m_slavePath = QString::fromLocal8Bit(name);

    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0)
        return failed("open slave");
    termios tio {};
    // Without raw mode the terminal layer would echo the master's bytes back to it and could
    // translate or hold back characters such as carriage returns.
    if (::tcgetattr(m_slave, &tio) != 0)
        return failed("tcgetattr");
    ::cfmakeraw(&tio);
    if (::tcsetattr(m_slave, TCSANOW, &tio) != 0)
        return failed("tcsetattr");
    return true;
}

// Reads errno, so call it directly after the failing call; it returns false so that open() can
// return its result.
bool PtyPair::failed(const char *what)
{
    m_error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // The -1 makes a second call harmless, as when the destructor runs after a test has already
    // closed the master.
    m_master = -1;
}

void PtyPair::closeBoth()
{
    if (m_slave >= 0)
        ::close(m_slave);
    m_slave = -1;
    closeMaster();
}

DeviceDirectory::DeviceDirectory()
{
    const char *name = serial::PortResolver::OverrideVariable;
    // Remembered separately because qgetenv() alone does not clearly tell an unset variable from
    // an empty one.
    m_hadPrevious = qEnvironmentVariableIsSet(name);
    m_previous = qgetenv(name);
    if (m_dir.isValid())
        qputenv(name, QFile::encodeName(m_dir.path()));
}

DeviceDirectory::~DeviceDirectory()
{
    const char *name = serial::PortResolver::OverrideVariable;
    if (m_hadPrevious)
        qputenv(name, m_previous);
    else
        qunsetenv(name);
}

QString DeviceDirectory::entry(int port) const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("COM%1").arg(port));
}

bool DeviceDirectory::link(int port, const QString &target) const
{
    // QFile::link() does not replace an existing entry, so relinking a port needs the old one
    // removed first.
    QFile::remove(entry(port));
    return QFile::link(target, entry(port));
}

bool DeviceDirectory::makeUnusable(int port, const QString &kind) const
{
    QFile::remove(entry(port));
    if (kind == QLatin1String("file"))
        return QFile(entry(port)).open(QIODevice::WriteOnly);
    if (kind == QLatin1String("directory"))
        return QDir().mkdir(entry(port));
    if (kind == QLatin1String("dangling"))
        return link(port, path() + QStringLiteral("/nothing-here"));
    if (kind == QLatin1String("link to file")) {
        const QString target = path() + QStringLiteral("/plain");
        return QFile(target).open(QIODevice::WriteOnly) && link(port, target);
    }
    // An unknown kind returns false, with the old entry already removed.
    return false;
}
