/*
 * Drives the console's port handling through its widgets, against a simulated unit on a
 * pseudo-terminal that stands in for COM1. Tests choose settings, open or close, then check the
 * log, the dialogs, the panels and the port itself. Whether a port was really released is shown by
 * opening it with a second SerialControl. The program has its own main because it also runs as a
 * helper process that holds a device for one of the tests.
 */
#include "ConsoleFixture.h"

#include "console/Frames.h"
#include "controls/container/XPContainer.h"
#include "platform/serial/SerialControl.h"
#include "platform/text/TextBox.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <termios.h>

namespace {

const QString OpenedCom1 = QStringLiteral(">>成功打开串口：COM1 波特率：9600 数据位：8 停止位：1");
const QString ClosedCom1 = QStringLiteral(">>串口：COM1 已成功断开！");

} // namespace

class PortTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shouldOpenThePortWithTheChosenSettings();
    void shouldCloseAndReleaseThePort();
    void shouldLogClosingEvenWhenNothingIsOpen();
    void shouldReopenWhenOpenedWhileOpen();
    void shouldReportAPortThatDoesNotExist_data();
    void shouldReportAPortThatDoesNotExist();
    void shouldReportAPortHeldByAnotherControl();
    void shouldReportAPortHeldByAnotherProgram();
    void shouldSetThePanelsOfTheVariant_data();
    void shouldSetThePanelsOfTheVariant();
    void exitShouldReleaseAnOpenPort();

private:
    // Lives for one test or data row: Qt Test calls init() before and cleanup() after each of
    // them.
    std::unique_ptr<ConsoleFixture> f;
};

void PortTest::init()
{
    f = std::make_unique<ConsoleFixture>();
    // A failure here makes Qt Test skip the test body, so the tests may use the fixture without
    // checking it.
    QVERIFY(f->isValid());
}

void PortTest::cleanup()
{
    // Without this reset, the assignment in init() would build the next fixture while the old one
    // still existed.
    f.reset();
}

void PortTest::shouldOpenThePortWithTheChosenSettings()
{
    // A rate other than the 9600 the other tests log, so a console that ignored the choice would
    // fail here.
    ConsoleFixture::choose(f->window->Combo_BTL, QStringLiteral("19200"));
    f->open();
    QVERIFY(f->dialogs.shown().isEmpty());
    QCOMPARE(f->logLines(), QStringList{">>成功打开串口：COM1 波特率：19200 数据位：8 停止位：1"});
    QVERIFY(f->window->Frm_Test->isVisible());
    QVERIFY(f->window->MSComm->PortOpen());

    // Line settings belong to the terminal device, not to one descriptor, so the fixture's own
    // slave descriptor shows what the console has set.
    termios tio{};
    QCOMPARE(tcgetattr(f->pair.slaveFd(), &tio), 0);
    QCOMPARE(cfgetospeed(&tio), speed_t(B19200));
    QCOMPARE(tio.c_cflag & CSIZE, tcflag_t(CS8));
    // With all these bits clear there is no parity, one stop bit and no hardware flow control.
    QCOMPARE(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));

    QTest::mouseClick(f->window->SG_Cmd[2], Qt::LeftButton);
    QVERIFY(f->unit->waitForReceived(9, 2000));
    // Frames::text gives hexadecimal digits; fromHex turns each pair into one byte, so the nine
    // bytes awaited above come from 18 digits.
    QCOMPARE(f->unit->received(), QByteArray::fromHex(Frames::text(Frames::alarm(1, 2)).toLatin1()));
}

void PortTest::shouldCloseAndReleaseThePort()
{
    f->open();
    QTest::mouseClick(f->window->Com_Close, Qt::LeftButton);
    QCOMPARE(f->logLines(), (QStringList{OpenedCom1, ClosedCom1}));
    QVERIFY(!f->window->Frm_Test->isVisible());
    QVERIFY(!f->window->MSComm->PortOpen());

    serial::SerialControl other;
    // Both setters return a value that tests true on failure, hence the negation for success.
    // Opening COM1 from here works only if the console has let go of it.
    QVERIFY(!other.setCommPort(1));
    QVERIFY(!other.setPortOpen(true));
}

void PortTest::shouldLogClosingEvenWhenNothingIsOpen()
{
    // Shown by hand, so that the last check proves the click hid the panel and not merely that it
    // was never shown.
    f->window->Frm_Test->show();
    QTest::mouseClick(f->window->Com_Close, Qt::LeftButton);
    QCOMPARE(f->logLines(), QStringList{ClosedCom1});
    QVERIFY(!f->window->Frm_Test->isVisible());
}

void PortTest::shouldReopenWhenOpenedWhileOpen()
{
    PtyPair second;
    f->devices.link(2, second.slavePath());
    f->open();
    // The test panel covers the port lists and the open button; uncovered by
    // hand, opening again must close the held port and take the new one.
    f->window->Frm_Test->hide();
    ConsoleFixture::choose(f->window->Combo_CKH, QStringLiteral("COM2"));
    f->open();
    QVERIFY(f->dialogs.shown().isEmpty());
    QCOMPARE(f->logLines().last(), QStringLiteral(">>成功打开串口：COM2 波特率：9600 数据位：8 停止位：1"));

    serial::SerialControl other;
    QVERIFY(!other.setCommPort(1));
    QVERIFY2(!other.setPortOpen(true), "COM1 must have been released");
}

void PortTest::shouldReportAPortThatDoesNotExist_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("entry"); // what COMn in the device directory is
    QTest::newRow("no device") << "COM7" << "";
    QTest::newRow("regular file") << "COM7" << "file";
    QTest::newRow("dangling link") << "COM7" << "dangling";
    QTest::newRow("COM128") << "COM128" << "";
}

void PortTest::shouldReportAPortThatDoesNotExist()
{
    QFETCH(QString, port);
    QFETCH(QString, entry);
    const int number = port.mid(3).toInt();
    // An empty entry leaves the device directory alone, so the number has nothing behind it.
    if (!entry.isEmpty())
        QVERIFY(f->devices.makeUnusable(number, entry));
    // Variant 7 has the pattern TTTTF in the variant table further down: Frm_COM21 shown,
    // V2_Cmd[9] hidden. The last two checks expect just that although the open fails.
    f->window->Opt_Pro[7]->click();
    f->window->Txt_Info->clear();
    ConsoleFixture::choose(f->window->Combo_CKH, port);
    f->open();

    QCOMPARE(f->dialogs.shown().size(), 1);
    const DialogScript::Shown &box = f->dialogs.shown().first();
    QCOMPARE(box.title, QStringLiteral("串口错误"));
    QCOMPARE(box.text, QStringLiteral("无效的串口号，检查设备管理器中串口号是否存在！"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(f->logLines(), QStringList{">>打开串口：" + port + " 失败！"});
    QVERIFY(!f->window->Frm_Test->isVisible());
    // The panels are still set for the selected variant.
    QVERIFY(!f->window->Frm_COM21->isHidden());
    QVERIFY(f->window->V2_Cmd[9]->isHidden());
}

void PortTest::shouldReportAPortHeldByAnotherControl()
{
    serial::SerialControl holder;
    QVERIFY(!holder.setCommPort(1));
    QVERIFY(!holder.setPortOpen(true));
    // The port exists but is taken, so the dialog text must differ from the one for a missing
    // port, while the log line has the same form.
    f->open();
    QCOMPARE(f->dialogs.shown().size(), 1);
    QCOMPARE(f->dialogs.shown().first().text, QStringLiteral("   该端口已经被打开，请使用其它的端口号！   "));
    QCOMPARE(f->logLines(), QStringList{">>打开串口：COM1 失败！"});
    QVERIFY(!f->window->Frm_Test->isVisible());
}

void PortTest::shouldReportAPortHeldByAnotherProgram()
{
    // The other program holds the device with Qt Serial Port's lock, as a
    // second console would.
    QProcess holder;
    // Standard output stays readable for the handshake below, while the helper's errors go to the
    // test's own error output.
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), f->pair.slavePath()});
    // The helper prints its line only after it has the port. Opening before that would race with
    // it and might succeed.
    QVERIFY(holder.waitForReadyRead(5000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));

    f->open();
    QCOMPARE(f->dialogs.shown().size(), 1);
    QCOMPARE(f->dialogs.shown().first().text, QStringLiteral("   该端口已经被打开，请使用其它的端口号！   "));
    // The helper sits in its event loop and does not end by itself.
    holder.kill();
    holder.waitForFinished();
}

void PortTest::shouldSetThePanelsOfTheVariant_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("shown"); // Para, Opration, COM21, V2_Cmd(7), V2_Cmd(9)
    // One string for each variant, one letter for each element, T for shown. Variant 5, FFFTF,
    // shows V2_Cmd[7] alone; variant 6, FFFFT, shows V2_Cmd[9] alone.
    const char *table[] = {"TTFFT", "TTFTF", "TTFTF", "TTFFT", "TTFTF", "FFFTF", "FFFFT", "TTTTF", "TTTTF"};
    for (int v = 0; v < 9; ++v) {
        // Both rows of a variant expect the same letters, because the panels follow the variant
        // and not the outcome of the open.
        QTest::addRow("variant %d, opened", v) << v << true << QString::fromLatin1(table[v]);
        QTest::addRow("variant %d, failed", v) << v << false << QString::fromLatin1(table[v]);
    }
}

void PortTest::shouldSetThePanelsOfTheVariant()
{
    QFETCH(int, variant);
    QFETCH(bool, opens);
    QFETCH(QString, shown);
    QTest::mouseClick(f->window->Opt_Pro[static_cast<std::size_t>(variant)], Qt::LeftButton);
    QVERIFY(f->window->Opt_Pro[static_cast<std::size_t>(variant)]->isChecked());
    if (!opens)
        ConsoleFixture::choose(f->window->Combo_CKH, QStringLiteral("COM9"));
    f->open();
    QCOMPARE(f->window->Frm_Test->isVisible(), opens);
    // The order must match the letters of the shown column.
    QWidget *const elements[] = {f->window->Frm_Para, f->window->Frm_Opration, f->window->Frm_COM21,
                                 f->window->V2_Cmd[7], f->window->V2_Cmd[9]};
    // isHidden() reports the element's own state. isVisible() would also be false when only a
    // parent is hidden.
    for (int i = 0; i < 5; ++i)
        QVERIFY2(!elements[i]->isHidden() == (shown[i] == u'T'), qPrintable(elements[i]->objectName()));
}

void PortTest::exitShouldReleaseAnOpenPort()
{
    f->open();
    QVERIFY(f->window->MSComm->PortOpen());
    // The test panel covers the exit button while the port is open; uncover it by hand.
    f->window->Frm_Test->hide();
    QVERIFY(f->window->MSComm->PortOpen());
    // Queued so that the click happens inside exec() below. A quit requested before the loop
    // starts would have no effect.
    QTimer::singleShot(0, f->window->Command1, [this] { QTest::mouseClick(f->window->Command1, Qt::LeftButton); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the click fails to end the loop, this ends it after five seconds with 99, and the
    // comparison with 0 fails instead of hanging.
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    f->window.reset();
    serial::SerialControl other;
    QVERIFY(!other.setCommPort(1));
    QVERIFY(!other.setPortOpen(true));
}

// With --hold <device>, this program holds a serial device until killed.
int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        DeviceDirectory devices;
        // Maps COM1 to the given path for this process, so the helper opens the same device the
        // console knows as COM1.
        devices.link(1, QString::fromLocal8Bit(argv[2]));
        serial::SerialControl port;
        port.setCommPort(1);
        // On failure the helper ends without a word, and the waiting test fails at
        // waitForReadyRead.
        if (port.setPortOpen(true))
            return 1;
        std::printf("held\n");
        // Standard output is a pipe here and therefore block buffered; unflushed, the line would
        // not reach the waiting test.
        std::fflush(stdout);
        return app.exec();
    }
    // Must happen before QApplication is built, which reads the variable. A platform already
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installFonts();
    PortTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_port.moc"
