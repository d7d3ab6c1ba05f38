#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

namespace serial {

struct SerialError {
    int number = 0;  // 0 = success, else one of SerialControl's Error numbers
    QString reason;  // the operating system's / Qt's reason, for messages;
                     // SerialControl::ReasonDeviceGone once the device has gone
    explicit operator bool() const { return number != 0; } // true = failed
};

// The serial control of the console window, on Qt Serial Port.
//
// Settings, CommPort and Handshaking are stored and take effect at the next
// opening. OnComm is raised on the thread the control lives on: with
// CommEvent() == EventReceive whenever bytes arrive (one byte is enough), and
// once with EventPortLost when an open port goes away. It is never raised
// inside a handler of a previous OnComm, nor from inside setOutput().
class SerialControl : public QObject {
    Q_OBJECT
public:
    // Errors
    static constexpr int ErrorInvalidValue = 380;   // malformed Settings, unknown Handshaking
    static constexpr int ErrorNoSuchPort = 8002;    // the number names no port of the machine
    static constexpr int ErrorPortInUse = 8005;     // already open, here or in another program;
                                                    // also PortOpen/CommPort set while open
    static constexpr int ErrorNotOpen = 8012;       // the device exists but would not open
                                                    // (no permission, not a terminal, settings refused)
    static constexpr int ErrorPortClosed = 8018;    // Output while the port is closed
    static constexpr int ErrorWriteFailed = 8100;   // the bytes were not delivered; the port is lost
    static constexpr int ErrorPortLost = 8101;      // Output after the port went away; set PortOpen
                                                    // false to release it

    // The reason of a failed write once the device has gone: the system's
    // own reason at that point is whatever errno was left behind.
    static constexpr const char *ReasonDeviceGone = "The device was removed or hung up.";

    // CommEvent values
    static constexpr int EventReceive = 2;      // bytes received
    static constexpr int EventPortLost = 1100;  // the open port went away (unplugged, far end closed)

    explicit SerialControl(QObject *parent = nullptr);
    ~SerialControl() override; // releases the port

    // "baud,parity,data,stop", e.g. "9600,n,8,1"; parity one of n e o m s,
    // data bits 5 to 8, stop bits 1, 1.5 or 2.
    SerialError setSettings(const QString &settings);
    QString Settings() const { return m_settingsText; }
    SerialError setCommPort(int port);
    int CommPort() const { return m_commPort; }
    // 0 none, 1 XON/XOFF, 2 RTS/CTS
    SerialError setHandshaking(int mode);
    int Handshaking() const { return m_handshaking; }

    // True opens the port exclusively, false closes it (quietly, also when
    // it was never open or has gone away).
    SerialError setPortOpen(bool open);
    // Whether the program holds the port; stays true after the port went
    // away, until the program sets it false.
    bool PortOpen() const { return m_open; }

    // Writes the bytes in order and waits until the system has taken them.
    SerialError setOutput(const QByteArray &bytes);
    // Bytes received and not yet read, the system's queue included.
    int InBufferCount();
    // Every waiting byte, which leaves none waiting.
    QByteArray Input();
    int CommEvent() const { return m_commEvent; }

signals:
    void OnComm();

private:
    struct LineSettings {
        qint32 baud = 9600;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    };

    void onReadyRead();
    void onErrorOccurred(QSerialPort::SerialPortError error);
    void loseQtSide(const QString &reason);
    bool deviceGone() const;
    void pullKernelBytes();
    int kernelCount() const;
    int unreadCount() const;
    void raise(int event);
    void scheduleDeferred();
    void deliverDeferred();
    int writeTimeoutMs(qsizetype bytes) const;

    QSerialPort *m_port = nullptr;
    QString m_settingsText = QStringLiteral("9600,n,8,1");
    LineSettings m_line;
    int m_commPort = 1;
    QString m_device;            // the open device's path
    int m_handshaking = 0;
    bool m_open = false;         // as far as the program knows
    bool m_lost = false;         // open for the program, gone on the Qt side
    QString m_lostReason;        // ReasonDeviceGone, or what else closed the Qt side
    QByteArray m_salvaged;       // bytes read before the port went away
    int m_commEvent = 0;
    int m_handlerDepth = 0;
    bool m_pulling = false;
    bool m_writing = false;
    bool m_receivePending = false;
    bool m_lostPending = false;
    bool m_deferredScheduled = false;
};

} // namespace serial
