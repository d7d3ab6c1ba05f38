/*
 * Checks the simulated serial unit by talking to it through a real SerialControl over a
 * pseudo-terminal. Each test builds its own Bench, which links COM9 to the slave side, starts a
 * SimUnit on the master side and opens the port. The test then writes with setOutput() or lets the
 * unit send, and compares what arrives through OnComm. Check ready before anything else, because
 * unit stays null when the pseudo-terminal or the link fails.
 */
#include "platform/serial/SerialControl.h"
#include "support/PtyPair.h"
#include "support/SimUnit.h"
#include "support/TestMain.h"

#include <QElapsedTimer>

#include <memory>

using serial::SerialControl;

namespace {

constexpr int Port = 9;

struct Bench {
    Bench()
    {
        if (pty.isValid() && devices.isValid() && devices.link(Port, pty.slavePath()))
            unit = std::make_unique<SimUnit>(pty);
        if (unit && !control.setCommPort(Port) && !control.setPortOpen(true))
            ready = true;
    }
    QByteArray readFor(int ms)
    {
        QByteArray all;
        const auto reading = QObject::connect(&control, &SerialControl::OnComm, &control,
                                              [this, &all] { all += control.Input(); });
        QTest::qWait(ms);
        // The handler holds a reference to the local all, so it must be gone before this function
        // returns.
        QObject::disconnect(reading);
        return all;
    }

    // Members are destroyed in reverse order: control first, then unit, whose thread is joined
    // while pty still holds the descriptor it polls.
    PtyPair pty;
    DeviceDirectory devices;
    std::unique_ptr<SimUnit> unit;
    SerialControl control;
    bool ready = false;
};

} // namespace

class SimUnitTest : public QObject {
    Q_OBJECT
private slots:
    void shouldAnswerScriptedRequestsInOrder();
    void shouldAnswerEveryFrame();
    void shouldSendAReplyInTimedBursts();
};

void SimUnitTest::shouldAnswerScriptedRequestsInOrder()
{
    Bench bench;
    QVERIFY(bench.ready);
    bench.unit->answer("R1", {{"A1", 0}});
    bench.unit->answer("R2", {{"A2", 0}});

    // R2 before R1 is not answered: the script waits for R1
    QVERIFY(!bench.control.setOutput("R2"));
    QCOMPARE(bench.readFor(100), QByteArray());
    QVERIFY(!bench.control.setOutput("R1"));
    QCOMPARE(bench.readFor(100), QByteArray("A1"));
    QVERIFY(!bench.control.setOutput("xxR2"));
    QCOMPARE(bench.readFor(100), QByteArray("A2"));
    QCOMPARE(bench.unit->received(), QByteArray("R2R1xxR2"));
}

void SimUnitTest::shouldAnswerEveryFrame()
{
    Bench bench;
    QVERIFY(bench.ready);
    bench.unit->answerFrames([](const QByteArray &frame) { return SimUnit::Reply {{frame.toLower(), 0}}; });

    QVERIFY(!bench.control.setOutput("ONE"));
    QCOMPARE(bench.readFor(150), QByteArray("one"));
    QVERIFY(!bench.control.setOutput("TWO"));
    QCOMPARE(bench.readFor(150), QByteArray("two"));
    QCOMPARE(bench.unit->frames(), (QList<QByteArray> {"ONE", "TWO"}));
}

void SimUnitTest::shouldSendAReplyInTimedBursts()
{
    Bench bench;
    QVERIFY(bench.ready);
    QList<qint64> arrivals;
    QElapsedTimer clock;
    connect(&bench.control, &SerialControl::OnComm, this, [&] {
        arrivals.append(clock.elapsed());
        bench.control.Input();
    });
    clock.start();
    bench.unit->send({{"a", 0}, {"b", 150}, {"c", 150}});
    QTRY_COMPARE(arrivals.size(), 3);
    // The bursts are due at 0, 150 and 300 ms. One that arrives late shortens the gap to the next,
    // so 120 leaves 30 ms of slack.
    QVERIFY2(arrivals[1] - arrivals[0] >= 120, qPrintable(QString::number(arrivals[1] - arrivals[0])));
    QVERIFY2(arrivals[2] - arrivals[1] >= 120, qPrintable(QString::number(arrivals[2] - arrivals[1])));
    // Counts bytes, not bursts; here each burst is one byte.
    QCOMPARE(bench.unit->sentCount(), 3);
}

ALARM_TEST_MAIN(SimUnitTest)
#include "tst_simunit.moc"
