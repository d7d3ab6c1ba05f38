/*
 * Runs the real window against a simulated unit at the far end of a pseudo-terminal and checks
 * what reaches the log, the receive box and a listening reader. The port is opened before each
 * test, so the log starts with the Opened line and the expected line counts include it. A test
 * either gives the unit an answer to the frame that a button sends, or lets it send bytes unasked,
 * and then waits for the log or the box to catch up. Tests that untick Check_Mark get the log
 * without its explanation lines.
 */
#include "ConsoleFixture.h"

#include "console/Frames.h"
#include "controls/container/XPContainer.h"
#include "platform/serial/SerialControl.h"
#include "platform/text/TextBox.h"
#include "support/ScreenReader.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QPushButton>

#include <sys/resource.h>

namespace {

const QString Opened = QStringLiteral(">>成功打开串口：COM1 波特率：9600 数据位：8 停止位：1");
const QString Received = QStringLiteral("→收到数据：");
const QByteArray VersionReply = QByteArray::fromHex("01010856312E304142434452A9");
const QByteArray AlarmReply = QByteArray::fromHex("0110001A0001C1CE");

// User and system time of the whole process, all threads included, in seconds. It grows only while
// code runs, so the difference between two calls shows work done and not time passed.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

class ReceiveTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void replyInTwoQuickBurstsShouldBeLoggedOnce();
    void replyInTwoSlowBurstsShouldBeLoggedTwice();
    void loneByteShouldWaitForTheBytesAfterIt();
    void readerShouldHearOnlyTheBytesThatArrived();
    void bytesBeforeAnyCommandShouldBeShownAndLogged();
    void everyByteValueShouldShowAsTwoDigits();
    void versionReplyShouldBeExplainedWithItsText();
    void pressShouldEmptyTheReceiveBox();
    void failedWriteShouldReportAndClose();
    void unplugWhileIdleShouldNotifyOnceAndStayIdle();

private:
    void press(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    std::unique_ptr<ConsoleFixture> f;
};

void ReceiveTest::init()
{
    f = std::make_unique<ConsoleFixture>();
    // When a check fails in init, Qt Test skips the test function, so no test runs on a port that
    // did not open.
    QVERIFY(f->isValid());
    f->open();
    QCOMPARE(f->logLines(), QStringList{Opened});
}

void ReceiveTest::cleanup()
{
    // Ends the old window and its port before the next init builds new ones; by assignment alone
    // the new fixture would be built while the old one still lived.
    f.reset();
}

void ReceiveTest::replyInTwoQuickBurstsShouldBeLoggedOnce()
{
    f->window->Check_Mark->setChecked(false);
    // The frame as hex digits, turned back into the bytes on the wire: 0110001A0001000FD8, as the
    // log line below shows.
    const QByteArray request = QByteArray::fromHex(Frames::text(Frames::alarm(1, 0)).toLatin1());
    // The reply comes as 3 bytes and then 5, with a gap short enough to count as one arrival.
    f->unit->answer(request, SimUnit::split(AlarmReply, 3, 30));
    press(f->window->SG_Cmd[0]);
    QTRY_COMPARE(f->logLines().size(), 3);
    QTest::qWait(300); // no second notification follows
    QCOMPARE(f->logLines(), (QStringList{Opened, "→成功发送【全关闭】指令：0110001A0001000FD8",
                                         Received + "0110001A0001C1CE"}));
    QCOMPARE(f->window->Rev_Data->text(), QStringLiteral("0110001A0001C1CE"));
}

void ReceiveTest::replyInTwoSlowBurstsShouldBeLoggedTwice()
{
    f->window->Check_Mark->setChecked(false);
    const QByteArray request = QByteArray::fromHex(Frames::text(Frames::alarm(1, 0)).toLatin1());
    f->unit->answer(request, SimUnit::split(AlarmReply, 3, 300));
    press(f->window->SG_Cmd[0]);
    // Opened, the command and two arrivals. The second entry holds the whole receive box,
    // 0110001A0001C1CE, and not just the five later bytes.
    QTRY_COMPARE(f->logLines().size(), 4);
    QCOMPARE(f->logLines().mid(2), (QStringList{Received + "011000", Received + "0110001A0001C1CE"}));
}

void ReceiveTest::readerShouldHearOnlyTheBytesThatArrived()
{
    f->window->Check_Mark->setChecked(false);
    const QByteArray request = QByteArray::fromHex(Frames::text(Frames::alarm(1, 0)).toLatin1());
    f->unit->answer(request, SimUnit::split(AlarmReply, 3, 300));
    press(f->window->SG_Cmd[0]);
    // The reader has to start after the command is logged and before the first burst, so that it
    // hears the two arrivals and nothing of the press.
    QTRY_COMPARE(f->logLines().size(), 2);
    ScreenReader reader;
    QTRY_COMPARE(f->logLines().size(), 4);
    QStringList heard;
    for (const ScreenReader::Heard &h : reader.heard(f->window->Rev_Data, QAccessible::TextInserted))
        heard << QStringLiteral("%1 %2").arg(h.position).arg(h.inserted);
    // The first burst fills places 0 to 5, so the second is heard at 6 with its ten new digits
    // only, although its log entry repeats the first six.
    QCOMPARE(heard, (QStringList{"0 011000", "6 1A0001C1CE"}));
    QCOMPARE(reader.heard(f->window->Rev_Data, QAccessible::TextUpdated).size(), 0);
    QCOMPARE(reader.heard(f->window->Txt_Info, QAccessible::TextInserted).size(), 2);
}

void ReceiveTest::loneByteShouldWaitForTheBytesAfterIt()
{
    f->window->Check_Mark->setChecked(false);
    f->unit->send(QByteArray::fromHex("01"));
    // Long enough for a notification to show up if one byte were enough to raise it. Two bytes
    // are, as the tests that send 0908 and 0110 rely on.
    QTest::qWait(400);
    QCOMPARE(f->logLines(), QStringList{Opened});
    QVERIFY(f->window->Rev_Data->text().isEmpty());
    f->unit->send(QByteArray::fromHex("10001A"));
    QTRY_COMPARE(f->logLines(), (QStringList{Opened, Received + "0110001A"}));
}

void ReceiveTest::bytesBeforeAnyCommandShouldBeShownAndLogged()
{
    f->unit->send(QByteArray::fromHex("0908"));
    QTRY_COMPARE(f->logLines().size(), 5);
    QCOMPARE(f->window->Rev_Data->text(), QStringLiteral("0908"));
    // Function 08 has the short layout, and a reply explanation closes with a blank line.
    QCOMPARE(f->logLines().mid(1), (QStringList{Received + "0908", "※格式说明：地址|功能|个|数据|校验码",
                                                "  对应数据：--09--08", ""}));
    // logLines leaves out the piece after the last break, so only the raw text proves that the
    // blank line has a CR LF of its own.
    QVERIFY(f->window->logText().endsWith(QStringLiteral("--09--08\r\n\r\n")));
}

void ReceiveTest::everyByteValueShouldShowAsTwoDigits()
{
    // The values include 0D, 11 and 13, which a terminal line that is not in raw mode may change
    // or swallow.
    f->window->Check_Mark->setChecked(false);
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    f->unit->send(all);
    // 256 bytes make 512 digits. The wait is on the box because it gathers the bytes however many
    // notifications bring them.
    QTRY_COMPARE(f->window->Rev_Data->text().size(), 512);
    QCOMPARE(f->window->Rev_Data->text(), QString::fromLatin1(all.toHex().toUpper()));
}

void ReceiveTest::versionReplyShouldBeExplainedWithItsText()
{
    f->unit->answer(QByteArray::fromHex("010140000008280C"), {{VersionReply, 0}});
    press(f->window->Cmd_NEW1[2]);
    // One line for the opening, three for the command and five for the reply, whose explanation
    // adds the version text and a blank line.
    QTRY_COMPARE(f->logLines().size(), 9);
    QCOMPARE(f->logLines().mid(1), (QStringList{
                                        "→成功发送【软件版本】指令：010140000008280C",
                                        "※格式说明：地址|功能|数地址|  个数  |校验码",
                                        "  对应数据：--01--01--40--00--00--08--28--0C",
                                        Received + "01010856312E304142434452A9",
                                        "※格式说明：地址|功能|个|------------- 数 据 -----------|校验码",
                                        "  对应数据：--01--01--08--56--31--2E--30--41--42--43--44--52--A9",
                                        "  软件版本：56312E3041424344->V1.0ABCD",
                                        "",
                                    }));
    QVERIFY(f->window->logText().endsWith(QStringLiteral("->V1.0ABCD\r\n\r\n")));
}

void ReceiveTest::pressShouldEmptyTheReceiveBox()
{
    f->window->Check_Mark->setChecked(false);
    f->unit->send(QByteArray::fromHex("0908"));
    QTRY_COMPARE(f->window->Rev_Data->text(), QStringLiteral("0908"));
    press(f->window->SG_Cmd[1]);
    // Checked without waiting: the click itself has to empty the box. The log entry below then
    // shows 0110 without the old 0908 in front.
    QVERIFY(f->window->Rev_Data->text().isEmpty());
    f->unit->send(QByteArray::fromHex("0110"));
    QTRY_COMPARE(f->logLines().last(), Received + "0110");
}

void ReceiveTest::failedWriteShouldReportAndClose()
{
    f->unit->closeEnd();
    // The vanished port is a notification of another kind: the box unchanged.
    QTRY_COMPARE(f->logLines(), (QStringList{Opened, Received}));
    press(f->window->SG_Cmd[3]);
    // Compared straight after the click, so the failed write, the answered dialog and the closing
    // of the port all have to happen within it.
    QCOMPARE(f->logLines(), (QStringList{Opened, Received, "→数据发送失败！！！！！！！！", ">>串口：COM1 已成功断开！"}));
    QCOMPARE(f->dialogs.shown().size(), 1);
    const DialogScript::Shown &box = f->dialogs.shown().first();
    QCOMPARE(box.title, QStringLiteral("出错提示"));
    QCOMPARE(box.text, QStringLiteral("  数据发送失败！！！！！！！！"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!box.detail.isEmpty());
    QVERIFY(!f->window->Frm_Test->isVisible());
    QVERIFY(!f->window->MSComm->PortOpen());
    QVERIFY(f->window->Rev_Data->text().isEmpty());
    // The send box keeps the frame that could not be sent.
    QCOMPARE(f->window->Txt_Send->text(), QStringLiteral("0110001A0001034FD9"));
}

void ReceiveTest::unplugWhileIdleShouldNotifyOnceAndStayIdle()
{
    f->pair.closeMaster();
    QTRY_COMPARE(f->logLines(), (QStringList{Opened, Received}));
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(600);
    // CPU seconds over wall seconds: 0.03 s of work in 0.6 s gives 0.05. A hung-up terminal
    // reports itself ready at once on every poll, so a loop that kept watching it would come close
    // to 1.
    const double busy = (cpuSeconds() - before) / (static_cast<double>(wall.elapsed()) / 1000.0);
    QVERIFY2(busy < 0.2, qPrintable(QStringLiteral("CPU %1 of the time").arg(busy)));
    // Still one empty notification after the wait, so the hang-up is not reported again.
    QCOMPARE(f->logLines(), (QStringList{Opened, Received}));
}

// The test class has its Q_OBJECT in this .cpp, so the moc output has to be included after it.
ALARM_TEST_MAIN(ReceiveTest)
#include "tst_receive.moc"
