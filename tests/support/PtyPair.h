#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A pseudo-terminal pair for real serial I/O in tests. The slave side is the
// "serial port" the program opens; the master side is the far end (the unit).
// The pair keeps a slave descriptor of its own open, in raw mode, so that the
// master does not see a hang-up while the program has the port closed, and so
// that tests can read the line settings the program applied.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_master >= 0 && m_slave >= 0; }
    QString error() const { return m_error; }

    QString slavePath() const { return m_slavePath; }
    int masterFd() const { return m_master; }
    int slaveFd() const { return m_slave; }

    // The unplugged cable: the program's port hangs up.
    void closeMaster();
    bool masterOpen() const { return m_master >= 0; }

private:
    bool open();
    bool failed(const char *what);
    void closeBoth();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QString m_error;
};

// A temporary directory named by ALARM_CONSOLE_DEVICES while it lives, so
// that port numbers can be pointed at pseudo-terminals (COMn -> device).
class DeviceDirectory {
public:
    DeviceDirectory();
    ~DeviceDirectory(); // restores the variable as it was
    DeviceDirectory(const DeviceDirectory &) = delete;
    DeviceDirectory &operator=(const DeviceDirectory &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // The entry for port number n: <dir>/COMn
    QString entry(int port) const;
    // Makes COMn a symbolic link to target (need not exist).
    bool link(int port, const QString &target) const;
    // Makes COMn something that is no serial device: "file" (a regular file),
    // "directory", "dangling" (a link to nothing) or "link to file".
    bool makeUnusable(int port, const QString &kind) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
