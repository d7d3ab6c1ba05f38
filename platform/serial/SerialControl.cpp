/*
 * Runs a serial port for a program that polls counts and handles one event signal. Port signals
 * arrive directly and are either raised at once or, during a handler or a write, noted in pending
 * flags and delivered later through the event queue. When the device fails, the Qt port is closed
 * but m_open stays true, and bytes already received remain readable until the program closes the
 * port. Every call and signal is expected on the control's own thread.
 */
#include "platform/serial/SerialControl.h"

#include "platform/serial/PortResolver.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <optional>
#include <utility>

#if defined(Q_OS_UNIX)
#include <poll.h>
#include <sys/ioctl.h>
#endif

namespace serial {
namespace {

struct ParsedSettings {
    qint32 baud;
    QSerialPort::Parity parity;
    QSerialPort::DataBits dataBits;
    QSerialPort::StopBits stopBits;
};

// Any bad part gives nullopt, so the caller never sees half-parsed settings. Blanks around the
// parts and the case of the parity letter do not matter.
std::optional<ParsedSettings> parseSettings(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    const QString baudText = parts[0].trimmed();
    const QString parityText = parts[1].trimmed().toLower();
    const QString dataText = parts[2].trimmed();
    const QString stopText = parts[3].trimmed();

    ParsedSettings s {};
    // Nine digits at most keep toInt() in range: 999999999 still fits in 32 bits.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(baudText).hasMatch())
        return std::nullopt;
    s.baud = baudText.toInt();
    // Zero must be refused because writeTimeoutMs() divides by the baud rate.
    if (s.baud <= 0)
        return std::nullopt;

    if (parityText == QLatin1String("n"))
        s.parity = QSerialPort::NoParity;
    else if (parityText == QLatin1String("e"))
        s.parity = QSerialPort::EvenParity;
    else if (parityText == QLatin1String("o"))
        s.parity = QSerialPort::OddParity;
    else if (parityText == QLatin1String("m"))
        s.parity = QSerialPort::MarkParity;
    else if (parityText == QLatin1String("s"))
        s.parity = QSerialPort::SpaceParity;
    else
        return std::nullopt;

    if (dataText == QLatin1String("5"))
        s.dataBits = QSerialPort::Data5;
    else if (dataText == QLatin1String("6"))
        s.dataBits = QSerialPort::Data6;
    else if (dataText == QLatin1String("7"))
        s.dataBits = QSerialPort::Data7;
    else if (dataText == QLatin1String("8"))
        s.dataBits = QSerialPort::Data8;
    else
        return std::nullopt;

    if (stopText == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stopText == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stopText == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return std::nullopt;
    return s;
}

} // namespace

SerialControl::SerialControl(QObject *parent)
    : QObject(parent)
    , m_port(new QSerialPort(this))
{
    // Direct, so that bytes pulled in by InBufferCount inside a handler
    // never come back as a second, empty notification.
    connect(m_port, &QSerialPort::readyRead, this, &SerialControl::onReadyRead, Qt::DirectConnection);
    connect(m_port, &QSerialPort::errorOccurred, this, &SerialControl::onErrorOccurred,
            Qt::DirectConnection);
}

SerialControl::~SerialControl()
{
    // Disconnected first, so that closing the port cannot call back into an object being
    // destroyed.
    m_port->disconnect(this);
    if (m_port->isOpen())
        m_port->close();
}

SerialError SerialControl::setSettings(const QString &settings)
{
    const auto parsed = parseSettings(settings);
    if (!parsed)
        return {ErrorInvalidValue, QStringLiteral("invalid settings \"%1\"").arg(settings)};
    // Reached only after a full parse, so a refused text leaves the earlier settings in force. The
    // text is kept as it was given.
    m_settingsText = settings;
    m_line = {parsed->baud, parsed->parity, parsed->dataBits, parsed->stopBits};
    return {};
}

SerialError SerialControl::setCommPort(int port)
{
    if (m_open)
        return {ErrorPortInUse, QStringLiteral("the port is open; close it before choosing another")};
    m_commPort = port;
    return {};
}

SerialError SerialControl::setHandshaking(int mode)
{
    if (mode < 0 || mode > 2)
        return {ErrorInvalidValue, QStringLiteral("unsupported handshaking %1").arg(mode)};
    m_handshaking = mode;
    return {};
}

SerialError SerialControl::setPortOpen(bool open)
{
    if (!open) {
        // The flags are reset before the port closes, so onErrorOccurred() ignores any error from
        // closing. Unread bytes are dropped, and a delivery still in the queue finds nothing
        // pending and raises no event.
        m_open = false;
        m_lost = false;
        m_lostReason.clear();
        m_salvaged.clear();
        m_receivePending = false;
        m_lostPending = false;
        if (m_port->isOpen())
            m_port->close();
        return {};
    }
    if (m_open)
        return {ErrorPortInUse, QStringLiteral("the port is already open")};

    QString why;
    const QString device = PortResolver::resolve(m_commPort, &why);
    if (device.isEmpty())
        return {ErrorNoSuchPort, why};

    m_device = device;
    m_port->setPortName(device);
    m_port->setBaudRate(m_line.baud);
    m_port->setDataBits(m_line.dataBits);
    m_port->setParity(m_line.parity);
    m_port->setStopBits(m_line.stopBits);
    m_port->setFlowControl(m_handshaking == 1   ? QSerialPort::SoftwareControl
                           : m_handshaking == 2 ? QSerialPort::HardwareControl
                                                : QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        const QString reason = QStringLiteral("%1: %2").arg(device, m_port->errorString());
        switch (m_port->error()) {
        case QSerialPort::DeviceNotFoundError:
            return {ErrorNoSuchPort, reason};
        case QSerialPort::PermissionError: {
#if defined(Q_OS_WIN)
            return {ErrorPortInUse, reason};
#else
            // Qt reports a held lock, a busy device and missing rights alike
            const QFileInfo info(device);
            // With read and write rights on the node the refusal must come from another holder;
            // without them it is a matter of permission.
            return {info.isReadable() && info.isWritable() ? ErrorPortInUse : ErrorNotOpen, reason};
#endif
        }
        default:
            return {ErrorNotOpen, reason};
        }
    }
    m_open = true;
    m_lost = false;
    m_lostReason.clear();
    m_salvaged.clear();
    m_receivePending = false;
    m_lostPending = false;
    return {};
}

SerialError SerialControl::setOutput(const QByteArray &bytes)
{
    if (!m_open)
        return {ErrorPortClosed, QStringLiteral("the port is not open")};
    if (m_lost)
        return {ErrorPortLost, m_lostReason};
    if (bytes.isEmpty())
        return {};

    // While this is set, received bytes are only noted and a loss is not raised as an event. The
    // rollback clears it on every return path.
    const QScopedValueRollback<bool> writing(m_writing, true);
    const qint64 accepted = m_port->write(bytes);
    // write() can report an error through onErrorOccurred() before it returns. The port is then
    // already closed and m_lost set, so it must not be given up a second time.
    if (!m_lost && accepted != bytes.size()) {
        loseQtSide(m_port->errorString());
        return {ErrorWriteFailed, m_lostReason};
    }

    // write() only buffers; success means the system has taken every byte.
    const int timeout = writeTimeoutMs(bytes.size());
    QElapsedTimer clock;
    clock.start();
    // One wait may return after only part of the buffer has gone, so the loop repeats with the
    // time that is left and the total stays within the timeout.
    while (!m_lost && m_port->bytesToWrite() > 0) {
        const int left = timeout - static_cast<int>(clock.elapsed());
        if (left <= 0 || !m_port->waitForBytesWritten(left))
            break;
    }
    if (m_lost)
        return {ErrorWriteFailed, m_lostReason};
    // Even a plain timeout gives up the port. Closing it discards the rest of the buffer, so a
    // late remainder cannot mix with later output.
    if (m_port->bytesToWrite() > 0) {
        loseQtSide(m_port->error() == QSerialPort::TimeoutError || m_port->error() == QSerialPort::NoError
                       ? QStringLiteral("write timed out after %1 ms").arg(timeout)
                       : m_port->errorString());
        return {ErrorWriteFailed, m_lostReason};
    }
    return {};
}

int SerialControl::InBufferCount()
{
    pullKernelBytes();
    // kernelCount() adds whatever the bounded pull left in the system's queue.
    return unreadCount() + kernelCount();
}

QByteArray SerialControl::Input()
{
    pullKernelBytes();
    // Salvaged bytes were received before anything still in the port's buffer, so they come first.
    // The exchange empties them, so they are handed out once.
    QByteArray bytes = std::exchange(m_salvaged, {});
    if (m_port->isOpen())
        bytes += m_port->readAll();
    return bytes;
}

void SerialControl::onReadyRead()
{
    if (m_pulling)
        return; // the caller is counting these bytes right now
    // Raising now would nest OnComm inside a running handler or inside setOutput().
    if (m_handlerDepth > 0 || m_writing) {
        m_receivePending = true;
        scheduleDeferred();
        return;
    }
    raise(EventReceive);
}

void SerialControl::onErrorOccurred(QSerialPort::SerialPortError error)
{
    // Other errors are no loss of the port; a wait that runs out, for instance, reports a
    // TimeoutError.
    if (error != QSerialPort::ReadError && error != QSerialPort::WriteError
        && error != QSerialPort::ResourceError)
        return;
    // A failed opening also reports errors, but m_open is still false then and setPortOpen()
    // returns the reason itself.
    if (!m_open || m_lost || !m_port->isOpen())
        return;
    // Qt keeps reporting the error in a tight loop until the port is closed.
    loseQtSide(m_port->errorString());
    // A loss found by setOutput is reported through its result instead.
    if (!m_writing) {
        // Queued rather than raised here, so that the handler does not run inside the port's own
        // error signal.
        m_lostPending = true;
        scheduleDeferred();
    }
}

void SerialControl::loseQtSide(const QString &reason)
{
    // The order matters. m_lost is set first so that further errors are ignored, deviceGone()
    // needs the handle while it is still open, and the buffer must be read out before close()
    // discards it.
    m_lost = true;
    m_lostReason = deviceGone() ? QString::fromLatin1(ReasonDeviceGone) : reason;
    m_salvaged += m_port->readAll();
    m_port->close();
}

bool SerialControl::deviceGone() const
{
#if defined(Q_OS_UNIX)
    // A pulled adapter or a closed far end hangs the terminal up; an
    // adapter's node also disappears.
    pollfd descriptor {m_port->handle(), POLLOUT, 0};
    // The zero timeout makes this a check without waiting. POLLHUP and POLLNVAL are reported even
    // though only POLLOUT is asked for.
    if (::poll(&descriptor, 1, 0) == 1 && (descriptor.revents & (POLLHUP | POLLNVAL)) != 0)
        return true;
    return !QFileInfo::exists(m_device);
#else
    return m_port->error() == QSerialPort::ResourceError;
#endif
}

void SerialControl::pullKernelBytes()
{
    // Keeps onReadyRead() quiet while the waits below move bytes into Qt's buffer.
    const QScopedValueRollback<bool> pulling(m_pulling, true);
    // Each round reads what the system holds; the bound only guards a flood.
    for (int round = 0; round < 64 && m_port->isOpen() && kernelCount() > 0; ++round) {
        // The wait may also discover a loss and close the port, which is why the loop tests
        // isOpen() in each round.
        if (!m_port->waitForReadyRead(0))
            break;
    }
}

// Bytes the system holds that Qt has not read yet. Outside Unix this is 0, so pullKernelBytes()
// does nothing there.
int SerialControl::kernelCount() const
{
#if defined(Q_OS_UNIX)
    int waiting = 0;
    if (m_port->isOpen() && ::ioctl(m_port->handle(), FIONREAD, &waiting) == 0 && waiting > 0)
        return waiting;
#endif
    return 0;
}

int SerialControl::unreadCount() const
{
    return static_cast<int>(m_salvaged.size() + (m_port->isOpen() ? m_port->bytesAvailable() : 0));
}

void SerialControl::raise(int event)
{
    // Set before the signal, because handlers learn the kind of event from CommEvent().
    m_commEvent = event;
    // This event covers the bytes noted so far; any that arrive during the handler set the flag
    // again.
    if (event == EventReceive)
        m_receivePending = false;
    // A handler may delete the control. The guard then turns null, and no member may be touched
    // after the signal.
    const QPointer<SerialControl> alive(this);
    ++m_handlerDepth;
    emit OnComm();
    if (!alive)
        return;
    --m_handlerDepth;
    // Picks up what was noted while the handler ran, once the outermost one has finished.
    if (m_handlerDepth == 0 && (m_receivePending || m_lostPending))
        scheduleDeferred();
}

void SerialControl::scheduleDeferred()
{
    // One queued call is enough, since it looks at both pending flags.
    if (m_deferredScheduled)
        return;
    m_deferredScheduled = true;
    QMetaObject::invokeMethod(this, &SerialControl::deliverDeferred, Qt::QueuedConnection);
}

void SerialControl::deliverDeferred()
{
    m_deferredScheduled = false;
    // Can happen when a handler runs an event loop of its own, such as a message box. The flags
    // stay set for later.
    if (m_handlerDepth > 0)
        return; // raise() schedules again when the handler is done
    if (m_receivePending) {
        m_receivePending = false;
        // The bytes may have been read since they were noted, and an event without bytes would be
        // empty.
        if (unreadCount() > 0) {
            raise(EventReceive);
            // Received bytes are announced before a loss. If a loss is also pending, raise() has
            // queued another delivery for it. The control may be gone by now, so nothing more is
            // touched.
            return;
        }
    }
    if (m_lostPending) {
        m_lostPending = false;
        raise(EventPortLost);
    }
}

int SerialControl::writeTimeoutMs(qsizetype bytes) const
{
    // One start bit, the data bits, an optional parity bit and the stop bits, with 1.5 rounded up
    // to 2. 9600,n,8,1 gives 10 bits.
    const int bitsPerByte = 1 + static_cast<int>(m_line.dataBits)
        + (m_line.parity == QSerialPort::NoParity ? 0 : 1)
        + (m_line.stopBits == QSerialPort::OneStop ? 1 : 2);
    // For 960 bytes at 9600 baud and 10 bits each this is 1000 ms, which makes a timeout of 3000
    // ms. The result is capped at 60000 ms, and the 64-bit product keeps large writes from
    // overflowing.
    const qint64 lineMs = static_cast<qint64>(bytes) * bitsPerByte * 1000 / m_line.baud;
    // Twice the time on the line, plus a second for a slow driver
    return static_cast<int>(qMin<qint64>(2 * lineMs + 1000, 60000));
}

} // namespace serial
