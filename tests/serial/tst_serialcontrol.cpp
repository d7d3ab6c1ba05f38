/*
 * Exercises SerialControl against a pseudo-terminal whose far end is played by SimUnit. A typical
 * test builds a Bench, opens the control with openPort and attaches a ConsoleHandler that records
 * what OnComm delivers; then the unit sends, receives or hangs up. Notifications need a running
 * event loop, so QTRY_COMPARE and qWait let them through, while msleep holds them back. A
 * SerialError is true when something went wrong, hence the many QVERIFY(!...) lines.
 */
#include "platform/serial/SerialControl.h"
#include "support/PtyPair.h"
#include "support/SimUnit.h"
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <memory>
#include <sys/resource.h>
#include <termios.h>

using serial::SerialControl;
using serial::SerialError;

namespace {

constexpr int Port = 1;

// A pseudo-terminal reached as COM1, with a simulated unit on its far end.
struct Bench {
    // The unit is created only when the terminal, the directory and the link are there, so a null
    // unit stands for a failed setup, whichever step failed.
    Bench()
    {
        if (pty.isValid() && devices.isValid() && devices.link(Port, pty.slavePath()))
            unit = std::make_unique<SimUnit>(pty);
    }
    bool isValid() const { return unit != nullptr; }

    // Members are destroyed in reverse order: the unit goes first, while the terminal it was built
    // on still exists, so it has to stay declared last.
    PtyPair pty;
    DeviceDirectory devices;
    std::unique_ptr<SimUnit> unit;
};

// A macro and not a function, because QVERIFY2 returns from the function it stands in: the test
// itself has to stop when the bench is unusable.
#define MAKE_BENCH(name)                                                                           \
    Bench name;                                                                                    \
    QVERIFY2(name.isValid(), qPrintable(name.pty.error()))

// Opens the way the console does.
SerialError openPort(SerialControl &control, int port = Port, const QString &settings = QStringLiteral("9600,n,8,1"))
{
    // The first error ends the sequence, so the caller gets the error of the step that failed and
    // later steps are not tried.
    if (SerialError e = control.setSettings(settings))
        return e;
    // An open control refuses a new port number, so it is closed before setCommPort.
    if (control.PortOpen())
        control.setPortOpen(false);
    if (SerialError e = control.setCommPort(port))
        return e;
    if (SerialError e = control.setHandshaking(0))
        return e;
    return control.setPortOpen(true);
}

// Handles OnComm as the console does: pause, then leave a lone byte
// waiting, else read everything.
struct ConsoleHandler {
    // The slot holds this and the control by address. The handler is therefore not copyable, and
    // tests declare it after the control so that it is disconnected before the control is
    // destroyed.
    explicit ConsoleHandler(SerialControl &control, int pauseMs = 100)
    {
        connection = QObject::connect(&control, &SerialControl::OnComm, [this, &control, pauseMs] {
            // A second entry before the first has returned finds depth above 0. The flag stays set
            // for the test to read at the end.
            if (depth++ > 0)
                reentered = true;
            // msleep blocks the thread without handling events, so what arrives meanwhile is seen
            // only by asking the control afterwards. That is why the count is taken after the
            // pause.
            QThread::msleep(static_cast<unsigned long>(pauseMs));
            events.append(control.CommEvent());
            if (control.CommEvent() == SerialControl::EventReceive) {
                // A count of 1 is recorded but not read, so the byte stays in the control and is
                // counted again next time: 1, then 13 once 12 more have come.
                const int count = control.InBufferCount();
                counts.append(count);
                if (count != 1)
                    reads.append(control.Input());
            }
            --depth;
        });
    }
    ~ConsoleHandler() { QObject::disconnect(connection); }
    ConsoleHandler(const ConsoleHandler &) = delete;
    ConsoleHandler &operator=(const ConsoleHandler &) = delete;

    QByteArray allRead() const
    {
        QByteArray all;
        for (const QByteArray &r : reads)
            all += r;
        return all;
    }

    QMetaObject::Connection connection;
    QList<int> events;
    QList<int> counts;
    QList<QByteArray> reads;
    int depth = 0;
    bool reentered = false;
};

// User and system time of the whole process, all threads included. Callers use the difference of
// two calls, as the value counts from the start of the process.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Thirteen bytes; the expected counts 13 and 5 + 8 further down depend on this length.
const QByteArray Reply = QByteArray::fromHex("01010856312E304142434452A9");

} // namespace

class SerialControlTest : public QObject {
    Q_OBJECT
private slots:
    void shouldRejectMalformedSettings_data();
    void shouldRejectMalformedSettings();
    void shouldRejectUnknownHandshaking();

    void shouldOpenWithTheChosenLineSettings_data();
    void shouldOpenWithTheChosenLineSettings();
    void shouldReleaseThePortWhenClosed();
    void shouldReleaseThePortWhenDestroyed();
    void shouldReportNoSuchPortForANumberWithoutDevice_data();
    void shouldReportNoSuchPortForANumberWithoutDevice();
    void shouldReportNoSuchPortForAnEntryThatIsNoCharacterDevice_data();
    void shouldReportNoSuchPortForAnEntryThatIsNoCharacterDevice();
    void shouldReportPortInUseForASecondControl_data();
    void shouldReportPortInUseForASecondControl();
    void shouldReportPortInUseForAnotherProcess();
    void shouldRefuseOpeningOrRenumberingWhileOpen();
    void shouldCloseQuietlyWhenNotOpen();

    void shouldFailToWriteWhileClosed();
    void shouldDeliverBytesInOrder();

    void shouldSeeBytesThatArriveDuringThePauseInTheHandler_data();
    void shouldSeeBytesThatArriveDuringThePauseInTheHandler();
    void shouldLeaveALoneByteWaitingUntilMoreArrive();
    void shouldLoseNoByteUnderSteadyTraffic();
    void shouldNotifyAfterAWriteForBytesThatArrivedDuringIt();

    void shouldNotifyOnceAndStayIdleWhenThePortVanishes();
    void shouldKeepUnreadBytesWhenThePortVanishes();
    void shouldReportAWriteToAVanishedPortAsFailure();
    void shouldNameTheVanishedDeviceInTheReasonEveryTime_data();
    void shouldNameTheVanishedDeviceInTheReasonEveryTime();
    void shouldKeepItsOwnReasonForAWriteHeldBackByTheUnit();
};

// The accepted rows show that case and blanks are tolerated. Most rejected ones spoil a single
// field or the number of fields, so a failure points at one rule.
void SerialControlTest::shouldRejectMalformedSettings_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("console's") << "9600,n,8,1" << true;
    QTest::newRow("upper-case parity") << "115200,N,8,1" << true;
    QTest::newRow("blanks") << " 1200 , n , 8 , 1 " << true;
    QTest::newRow("even, 7, 2") << "9600,e,7,2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("baud only") << "9600" << false;
    QTest::newRow("three fields") << "9600,n,8" << false;
    QTest::newRow("five fields") << "9600,n,8,1,1" << false;
    QTest::newRow("baud not a number") << "fast,n,8,1" << false;
    QTest::newRow("baud zero") << "0,n,8,1" << false;
    QTest::newRow("baud negative") << "-9600,n,8,1" << false;
    QTest::newRow("parity unknown") << "9600,x,8,1" << false;
    QTest::newRow("data bits 9") << "9600,n,9,1" << false;
    QTest::newRow("stop bits 3") << "9600,n,8,3" << false;
}

void SerialControlTest::shouldRejectMalformedSettings()
{
    QFETCH(QString, settings);
    QFETCH(bool, accepted);
    SerialControl control;
    // A valid setting that no row uses goes in first. It makes visible whether a rejected string
    // left the old value alone.
    QVERIFY(!control.setSettings(QStringLiteral("19200,n,8,1")));
    const SerialError error = control.setSettings(settings);
    if (accepted) {
        QVERIFY2(!error, qPrintable(error.reason));
        // The string comes back as it was given, blanks and upper case included.
        QCOMPARE(control.Settings(), settings);
    } else {
        QCOMPARE(error.number, SerialControl::ErrorInvalidValue);
        QVERIFY(!error.reason.isEmpty());
        QCOMPARE(control.Settings(), QStringLiteral("19200,n,8,1"));
    }
}

void SerialControlTest::shouldRejectUnknownHandshaking()
{
    SerialControl control;
    QCOMPARE(control.setHandshaking(3).number, SerialControl::ErrorInvalidValue);
    QCOMPARE(control.setHandshaking(-1).number, SerialControl::ErrorInvalidValue);
    QCOMPARE(control.Handshaking(), 0);
}

void SerialControlTest::shouldOpenWithTheChosenLineSettings_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("speed");
    QTest::newRow("9600") << "9600,n,8,1" << int(B9600);
    QTest::newRow("1200") << "1200,n,8,1" << int(B1200);
    QTest::newRow("115200") << "115200,n,8,1" << int(B115200);
}

void SerialControlTest::shouldOpenWithTheChosenLineSettings()
{
    QFETCH(QString, settings);
    QFETCH(int, speed);
    MAKE_BENCH(bench);
    // a line left in another state by an earlier program
    termios before {};
    // The bench's descriptor and the control's refer to the same terminal, so settings made
    // through one are seen through the other. This lets the test change the line beforehand and
    // inspect it after opening.
    QCOMPARE(tcgetattr(bench.pty.slaveFd(), &before), 0);
    // Seven data bits, parity, two stop bits and hardware flow control are the opposite of n,8,1
    // without handshaking. The checks below would fail if opening set new flags but did not clear
    // old ones.
    before.c_cflag = (before.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB | CRTSCTS;
    QCOMPARE(tcsetattr(bench.pty.slaveFd(), TCSANOW, &before), 0);

    SerialControl control;
    const SerialError error = openPort(control, Port, settings);
    QVERIFY2(!error, qPrintable(error.reason));
    QVERIFY(control.PortOpen());

    termios tio {};
    QCOMPARE(tcgetattr(bench.pty.slaveFd(), &tio), 0);
    QCOMPARE(int(cfgetospeed(&tio)), speed);
    QCOMPARE(int(cfgetispeed(&tio)), speed);
    QCOMPARE(tio.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(tio.c_cflag & PARENB, tcflag_t(0));
    QCOMPARE(tio.c_cflag & CSTOPB, tcflag_t(0));
    QCOMPARE(tio.c_cflag & CRTSCTS, tcflag_t(0));
    QCOMPARE(tio.c_iflag & (IXON | IXOFF), tcflag_t(0));

    // Nine bytes with zeros and an FF among them: data must not be cut at the first zero or
    // changed as text.
    QVERIFY(!control.setOutput(QByteArray::fromHex("01100000000102FF00")));
    QVERIFY(bench.unit->waitForReceived(9, 2000));
    QCOMPARE(bench.unit->received(), QByteArray::fromHex("01100000000102FF00"));
}

void SerialControlTest::shouldReleaseThePortWhenClosed()
{
    MAKE_BENCH(bench);
    SerialControl first;
    QVERIFY(!openPort(first));
    // first stays alive, so only the explicit close can have freed the port for second.
    QVERIFY(!first.setPortOpen(false));
    QVERIFY(!first.PortOpen());

    SerialControl second;
    const SerialError error = openPort(second);
    QVERIFY2(!error, qPrintable(error.reason));
    QVERIFY(!second.setPortOpen(false));

    // and the first can open it again and use it
    QVERIFY(!openPort(first));
    QVERIFY(!first.setOutput("AB"));
    QVERIFY(bench.unit->waitForReceived(2, 2000));
    bench.unit->send("xyz");
    QTRY_COMPARE(first.InBufferCount(), 3);
    QCOMPARE(first.Input(), QByteArray("xyz"));
}

void SerialControlTest::shouldReleaseThePortWhenDestroyed()
{
    MAKE_BENCH(bench);
    {
        // No close here: the end of the scope has to do it, or second would find the port in use.
        SerialControl first;
        QVERIFY(!openPort(first));
    }
    SerialControl second;
    QVERIFY(!openPort(second));
}

void SerialControlTest::shouldReportNoSuchPortForANumberWithoutDevice_data()
{
    QTest::addColumn<int>("port");
    QTest::newRow("0") << 0;
    QTest::newRow("129") << 129;
    QTest::newRow("-5") << -5;
    // 96 is inside the table, so it lacks a device only where the machine has none. Elsewhere the
    // row is left out, as the test would open real hardware.
    if (!QFile::exists(QStringLiteral("/dev/ttyUSB63")))
        QTest::newRow("96 (/dev/ttyUSB63, absent)") << 96;
}

void SerialControlTest::shouldReportNoSuchPortForANumberWithoutDevice()
{
    QFETCH(int, port);
    DeviceDirectory devices; // empty: the table decides
    SerialControl control;
    const SerialError error = openPort(control, port);
    QCOMPARE(error.number, SerialControl::ErrorNoSuchPort);
    QVERIFY(!error.reason.isEmpty());
    QVERIFY(!control.PortOpen());
}

void SerialControlTest::shouldReportNoSuchPortForAnEntryThatIsNoCharacterDevice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("regular file") << "file";
    QTest::newRow("directory") << "directory";
    QTest::newRow("dangling link") << "dangling";
}

void SerialControlTest::shouldReportNoSuchPortForAnEntryThatIsNoCharacterDevice()
{
    QFETCH(QString, kind);
    DeviceDirectory devices;
    QVERIFY(devices.makeUnusable(1, kind));
    SerialControl control;
    const SerialError error = openPort(control, 1);
    QCOMPARE(error.number, SerialControl::ErrorNoSuchPort);
    QVERIFY(!control.PortOpen());
}

void SerialControlTest::shouldReportPortInUseForASecondControl_data()
{
    QTest::addColumn<int>("secondPort");
    QTest::newRow("same number") << Port;
    QTest::newRow("other number, same device") << Port + 1;
}

void SerialControlTest::shouldReportPortInUseForASecondControl()
{
    QFETCH(int, secondPort);
    MAKE_BENCH(bench);
    // Both numbers lead to one terminal. In the second row the conflict can therefore be found
    // only from the device, not by comparing port numbers.
    QVERIFY(bench.devices.link(Port + 1, bench.pty.slavePath()));
    SerialControl first;
    QVERIFY(!openPort(first));

    SerialControl second;
    const SerialError error = openPort(second, secondPort);
    QCOMPARE(error.number, SerialControl::ErrorPortInUse);
    QVERIFY(!error.reason.isEmpty());
    QVERIFY(!second.PortOpen());

    // the refusal did not disturb the first
    QVERIFY(!first.setOutput("ok"));
    QVERIFY(bench.unit->waitForReceived(2, 2000));
}

void SerialControlTest::shouldReportPortInUseForAnotherProcess()
{
    MAKE_BENCH(bench);
    QProcess holder;
    // The child inherits this process's environment, and with it the override directory through
    // which the number leads to the bench.
    holder.start(QStringLiteral(SERIAL_PORT_HOLDER), {QString::number(Port)});
    QVERIFY(holder.waitForStarted(5000));
    // The holder prints only after trying to open, so a line with 0 proves that the port is taken
    // before this process tries.
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("0"));

    SerialControl control;
    const SerialError error = openPort(control);
    QCOMPARE(error.number, SerialControl::ErrorPortInUse);
    QVERIFY(!control.PortOpen());

    // End of input ends the holder's read loop. Waiting for its exit matters, since the port is
    // free for certain only when the process is gone.
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    const SerialError again = openPort(control);
    QVERIFY2(!again, qPrintable(again.reason));
}

void SerialControlTest::shouldRefuseOpeningOrRenumberingWhileOpen()
{
    MAKE_BENCH(bench);
    SerialControl control;
    QVERIFY(!openPort(control));
    // Opening twice is an error and not a silent success, and neither refusal may change the
    // number or drop the connection.
    QCOMPARE(control.setPortOpen(true).number, SerialControl::ErrorPortInUse);
    QCOMPARE(control.setCommPort(Port + 1).number, SerialControl::ErrorPortInUse);
    QCOMPARE(control.CommPort(), Port);
    QVERIFY(control.PortOpen());
    QVERIFY(!control.setOutput("still"));
    QVERIFY(bench.unit->waitForReceived(5, 2000));
}

void SerialControlTest::shouldCloseQuietlyWhenNotOpen()
{
    SerialControl control;
    QVERIFY(!control.setPortOpen(false));
    QVERIFY(!control.PortOpen());
    QCOMPARE(control.InBufferCount(), 0);
    QCOMPARE(control.Input(), QByteArray());
}

void SerialControlTest::shouldFailToWriteWhileClosed()
{
    SerialControl control;
    const SerialError error = control.setOutput("x");
    QCOMPARE(error.number, SerialControl::ErrorPortClosed);
    QVERIFY(!error.reason.isEmpty());
}

void SerialControlTest::shouldDeliverBytesInOrder()
{
    MAKE_BENCH(bench);
    SerialControl control;
    QVERIFY(!openPort(control));
    // Holds every byte value once, so control characters have to pass unchanged too. A line feed,
    // for example, could otherwise be turned into two bytes by the terminal.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QVERIFY(!control.setOutput(all));
    QVERIFY(!control.setOutput(Reply));
    QVERIFY(bench.unit->waitForReceived(all.size() + Reply.size(), 2000));
    QCOMPARE(bench.unit->received(), all + Reply);
}

// The gap is set against ConsoleHandler's pause of 100 ms. At 30 ms the last 8 bytes arrive while
// the handler sleeps on the first 5, which gives one count of 13. At 300 ms it has already read
// the 5 and returned.
void SerialControlTest::shouldSeeBytesThatArriveDuringThePauseInTheHandler_data()
{
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<QList<int>>("counts");
    // within the pause: one notification sees the whole reply
    QTest::newRow("30 ms apart") << 30 << QList<int> {13};
    // after the pause: two notifications, one per burst
    QTest::newRow("300 ms apart") << 300 << QList<int> {5, 8};
}

void SerialControlTest::shouldSeeBytesThatArriveDuringThePauseInTheHandler()
{
    QFETCH(int, gapMs);
    QFETCH(QList<int>, counts);
    MAKE_BENCH(bench);
    SerialControl control;
    QVERIFY(!openPort(control));
    ConsoleHandler handler(control);

    // keep the event loop running: the first burst must be seen before the second arrives
    bench.unit->send(SimUnit::split(Reply, 5, gapMs));
    QTRY_COMPARE(handler.counts.size(), counts.size());
    QTest::qWait(400); // no further, empty notification
    QCOMPARE(handler.counts, counts);
    QCOMPARE(handler.events, QList<int>(counts.size(), SerialControl::EventReceive));
    QCOMPARE(handler.allRead(), Reply);
    QVERIFY(!handler.reentered);
    QCOMPARE(control.InBufferCount(), 0);
}

void SerialControlTest::shouldLeaveALoneByteWaitingUntilMoreArrive()
{
    MAKE_BENCH(bench);
    SerialControl control;
    QVERIFY(!openPort(control));
    ConsoleHandler handler(control);

    bench.unit->send(Reply.left(1));
    QTRY_COMPARE(handler.counts.size(), 1);
    // The event loop keeps running with the byte unread. A control that signalled for a filled
    // buffer rather than for new arrivals would add more counts here.
    QTest::qWait(400);
    QCOMPARE(handler.counts, QList<int> {1}); // not raised again for the byte left waiting
    QVERIFY(handler.reads.isEmpty());

    bench.unit->send(Reply.mid(1));
    QTRY_COMPARE(handler.counts.size(), 2);
    // The waiting byte is counted with the 12 new ones, so a single read returns the reply whole
    // and in order.
    QCOMPARE(handler.counts.at(1), Reply.size());
    QCOMPARE(handler.allRead(), Reply);
}

void SerialControlTest::shouldLoseNoByteUnderSteadyTraffic()
{
    MAKE_BENCH(bench);
    SerialControl control;
    QVERIFY(!openPort(control, Port, QStringLiteral("115200,n,8,1")));
    // A pause of 20 ms against sending every 7 ms means that new bytes keep arriving while the
    // handler is busy.
    ConsoleHandler handler(control, 20);

    bench.unit->sendEvery("abc", 7);
    QTest::qWait(600);
    bench.unit->stopSending();
    QTest::qWait(300);
    const qsizetype sent = bench.unit->sentCount();
    // Without a minimum the comparison below could pass on almost no traffic. sent / 3 turns bytes
    // into repetitions: 30 bytes are 10 times abc.
    QVERIFY(sent >= 30);
    // a lone byte may still wait in the control
    QCOMPARE(handler.allRead() + control.Input(), QByteArray("abc").repeated(sent / 3));
    QVERIFY(!handler.reentered);
    QVERIFY(!handler.counts.contains(0));
}

void SerialControlTest::shouldNotifyAfterAWriteForBytesThatArrivedDuringIt()
{
    MAKE_BENCH(bench);
    SerialControl control;
    QVERIFY(!openPort(control));
    bool writing = false;
    bool raisedWhileWriting = false;
    // Runs in the same thread, inside the emit. If setOutput raised OnComm itself, writing would
    // still be true at that moment.
    connect(&control, &SerialControl::OnComm, this, [&] { raisedWhileWriting |= writing; });
    ConsoleHandler handler(control, 0);

    // the reply waits in the system while no event is handled
    bench.unit->send(Reply);
    QVERIFY(bench.unit->waitForSent(Reply.size(), 2000));
    // Gives the sent bytes time to reach the control's side. Sleeping, unlike qWait, handles no
    // events, so the control has not announced them when the write begins.
    QThread::msleep(20);
    writing = true;
    QVERIFY(!control.setOutput(QByteArray(64, 'w')));
    writing = false;

    // Only now do events run. Input that came before or during the write has to be announced
    // afterwards, once and with the full count of 13.
    QTRY_COMPARE(handler.counts.size(), 1);
    QTest::qWait(200);
    QCOMPARE(handler.counts, QList<int> {int(Reply.size())});
    QCOMPARE(handler.allRead(), Reply);
    QVERIFY(!raisedWhileWriting);
}

void SerialControlTest::shouldNotifyOnceAndStayIdleWhenThePortVanishes()
{
    MAKE_BENCH(bench);
    SerialControl control;
    QVERIFY(!openPort(control));
    ConsoleHandler handler(control, 0);

    bench.unit->closeEnd();
    QTRY_COMPARE(handler.events.size(), 1);
    QCOMPARE_NE(handler.events.at(0), SerialControl::EventReceive);
    QCOMPARE(handler.events.at(0), SerialControl::EventPortLost);

    // CPU time is set against elapsed time: 0.02 s used in 0.5 s is a share of 4 %. A control that
    // kept watching the hung-up terminal would be woken again and again and use far more.
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = cpuSeconds();
    QTest::qWait(500);
    const double cpuUsed = cpuSeconds() - cpuBefore;
    const double share = cpuUsed / (static_cast<double>(wall.elapsed()) / 1000.0);
    QVERIFY2(share < 0.10, qPrintable(QStringLiteral("%1 % CPU while idle").arg(share * 100)));
    QCOMPARE(handler.events.size(), 1);

    QVERIFY(control.PortOpen()); // the program still holds it
    const SerialError error = control.setOutput("x");
    QCOMPARE(error.number, SerialControl::ErrorPortLost);
    QVERIFY(!error.reason.isEmpty());
    QVERIFY(!control.setPortOpen(false));
    QVERIFY(!control.PortOpen());
    // Closing must not raise the loss a second time; the short wait lets a queued notification
    // show itself.
    QTest::qWait(50);
    QCOMPARE(handler.events.size(), 1);
}

void SerialControlTest::shouldKeepUnreadBytesWhenThePortVanishes()
{
    MAKE_BENCH(bench);
    SerialControl control;
    QVERIFY(!openPort(control));
    QList<int> events;
    // This handler records the event but does not read, so the reply is still waiting when the
    // line goes away.
    connect(&control, &SerialControl::OnComm, this, [&] { events.append(control.CommEvent()); });

    bench.unit->send(Reply);
    QTRY_COMPARE(events.size(), 1);
    bench.unit->closeEnd();
    QTRY_COMPARE(events.size(), 2);
    QCOMPARE(events.at(1), SerialControl::EventPortLost);
    // The bytes outlive the device: they can be counted and read after the loss, and reading
    // empties the buffer as usual.
    QCOMPARE(control.InBufferCount(), Reply.size());
    QCOMPARE(control.Input(), Reply);
    QCOMPARE(control.InBufferCount(), 0);
}

void SerialControlTest::shouldReportAWriteToAVanishedPortAsFailure()
{
    MAKE_BENCH(bench);
    SerialControl control;
    QVERIFY(!openPort(control));
    ConsoleHandler handler(control, 0);

    bench.unit->closeEnd();
    // No event is handled between the hang-up and this write, so the write is the first to meet
    // the loss and gives ErrorWriteFailed. The later one finds it known and gives ErrorPortLost.
    const SerialError error = control.setOutput(Reply);
    QCOMPARE(error.number, SerialControl::ErrorWriteFailed);
    QVERIFY(!error.reason.isEmpty());
    QVERIFY(control.PortOpen());

    // reported through the result, not again as a notification
    QTest::qWait(200);
    QVERIFY(handler.events.isEmpty());
    QCOMPARE(control.setOutput(Reply).number, SerialControl::ErrorPortLost);
    QVERIFY(!control.setPortOpen(false));
}

void SerialControlTest::shouldNameTheVanishedDeviceInTheReasonEveryTime_data()
{
    QTest::addColumn<bool>("notifiedFirst");
    QTest::newRow("write after the notification") << true;
    QTest::newRow("write that finds the loss") << false;
}

void SerialControlTest::shouldNameTheVanishedDeviceInTheReasonEveryTime()
{
    QFETCH(bool, notifiedFirst);
    const QString gone = QString::fromLatin1(SerialControl::ReasonDeviceGone);
    // The system's reason here is a left-over errno that changes from one
    // unplug to the next: repeat to catch it.
    for (int unplug = 0; unplug < 20; ++unplug) {
        PtyPair pty;
        DeviceDirectory devices;
        QVERIFY2(pty.isValid() && devices.link(Port, pty.slavePath()), qPrintable(pty.error()));
        SerialControl control;
        QVERIFY(!openPort(control));
        ConsoleHandler handler(control, 0);

        pty.closeMaster();
        // With notifiedFirst the event loop runs until the loss is announced; without it the write
        // comes first. That decides the first error number, while the reason has to be the same
        // text in both rows.
        if (notifiedFirst)
            QTRY_COMPARE(handler.events, QList<int> {SerialControl::EventPortLost});
        const SerialError first = control.setOutput(Reply);
        QCOMPARE(first.number, notifiedFirst ? SerialControl::ErrorPortLost : SerialControl::ErrorWriteFailed);
        QCOMPARE(first.reason, gone);
        const SerialError again = control.setOutput(Reply);
        QCOMPARE(again.number, SerialControl::ErrorPortLost);
        QCOMPARE(again.reason, gone);
        QVERIFY(!control.setPortOpen(false));
    }
}

void SerialControlTest::shouldKeepItsOwnReasonForAWriteHeldBackByTheUnit()
{
    MAKE_BENCH(bench);
    SerialControl control;
    // openPort would set handshaking back to 0, so the control is opened by hand. Its port number
    // stays at the initial value, which has to lead to the bench.
    QVERIFY(!control.setHandshaking(1));
    QVERIFY(!control.setPortOpen(true));
    // XOFF: the line stays, but nothing more may be sent.
    bench.unit->send(QByteArray(1, '\x13'));
    QVERIFY(bench.unit->waitForSent(1, 2000));
    // waitForSent covers only the sending; the pause gives the terminal time to act on the byte.
    QThread::msleep(50);

    // The device is still present, so the failure must carry the time-out text and not
    // ReasonDeviceGone.
    const SerialError error = control.setOutput("x");
    QCOMPARE(error.number, SerialControl::ErrorWriteFailed);
    QVERIFY2(error.reason.startsWith(QLatin1String("write timed out after ")), qPrintable(error.reason));
    // A held-back write does not mark the port as lost: trying again ends in the same time-out.
    QCOMPARE(control.setOutput("x").reason, error.reason);
}

ALARM_TEST_MAIN(SerialControlTest)
#include "tst_serialcontrol.moc"
