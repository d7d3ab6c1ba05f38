/*
 * Presses the console window's command buttons and compares what the simulated unit receives, what
 * the send box holds and what the log says. A typical test picks a device variant on a new
 * fixture, opens the port, may move the entry controls through a short settings string, and
 * scripts its replies to message boxes before the click that raises them. Expected log texts are
 * built from the frame by the helpers at the top. Later tests cover refusal, write failure,
 * unplugging, the variant's photograph and list, and a whole session compared byte for byte.
 */
#include "ConsoleFixture.h"

#include "console/Frames.h"
#include "controls/container/XPContainer.h"
#include "platform/clock/Pause.h"
#include "platform/serial/SerialControl.h"
#include "platform/text/TextBox.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>

namespace {

const QString Head = QStringLiteral("※格式说明：");
const QString Data = QStringLiteral("  对应数据：");
const QString WideData = QString(21, u'-') + QString(7, u' ') + "数" + QString(4, u' ') + "据" + QString(8, u' ') +
                         QString(18, u'-');

// Puts two dashes before each pair of digits, so "0110" becomes "--01--10". The loop's bound drops
// an odd last digit.
QString spaced(const QString &frame)
{
    QString s;
    for (qsizetype i = 0; i + 1 < frame.size(); i += 2)
        s += "--" + frame.mid(i, 2);
    return s;
}

// The four data bytes follow six header bytes, so they start at digit 12: in
// 0110001A0004030500023787 offsets 12, 14, 16 and 18 hold 03, 05, 00 and 02, each opening its own
// line.
QStringList playExplanation(const QString &frame)
{
    const QString blanks(12, u' ');
    return {Head + "地址|功能|数地址| 个 数 |    数据    |校验码", Data + spaced(frame),
            "  数据说明：" + frame.mid(12, 2) + "表示为闪光：0关闭 1-7表示闪光不同类型",
            blanks + frame.mid(14, 2) + "表示为音量：0关闭 音量1-8级 数据大声音大",
            blanks + frame.mid(16, 2) + "表示为播放模式：0重复 1-8表示插放次数",
            blanks + frame.mid(18, 2) + "表示为播放曲目：1-16"};
}

QStringList readExplanation(const QString &frame)
{
    return {Head + "地址|功能|数地址|  个数  |校验码", Data + spaced(frame)};
}

QStringList writeExplanation(const QString &frame)
{
    return {Head + "地址|功能|数地址| 个 数 |数据|校验码", Data + spaced(frame)};
}

QStringList idWriteExplanation(const QString &frame)
{
    return {Head + "地址|功能|数地址| 个 数 |" + WideData + "|校验码", Data + spaced(frame), "  数据说明：数据格式为ASC字符"};
}

QStringList alarmExplanation(const QString &frame, int index, const QString &caption)
{
    return {Head + "地址|功能|数地址| 个 数 |数据|校验码", Data + spaced(frame),
            "  数据说明：0" + QString::number(index) + "表示为“" + caption + "”"};
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every test function, and around each data row of one,
    // so no window, log or port state carries over.
    void init();
    void cleanup();

    // A slot with the _data suffix fills the table for the slot of the same name; column names and
    // types there must match the QFETCH calls.
    void buttonShouldSendItsFrameAndExplainIt_data();
    void buttonShouldSendItsFrameAndExplainIt();
    void writeShouldAskFirst_data();
    void writeShouldAskFirst();
    void uncheckedExplanationShouldLogTheSuccessLineOnly();
    void failedWriteShouldEndThePress_data();
    void failedWriteShouldEndThePress();
    void unpluggedUnitShouldBeNamedUnderTheFailureBox_data();
    void unpluggedUnitShouldBeNamedUnderTheFailureBox();
    void playFrameShouldRefuseAListWithoutAChoice();
    void pressShouldReplaceTheSendBox();
    void variantChoiceShouldShowItsPhotographAndStartAFreshLog_data();
    void variantChoiceShouldShowItsPhotographAndStartAFreshLog();
    void wholeSessionShouldReachTheUnitByteForByte();

private:
    // Moves the value-entry controls as the operator does; returns false if a
    // setting is unknown.
    void apply(const QString &setting);
    QPushButton *button(const QString &name) { return qobject_cast<QPushButton *>(f->window->control(name)); }
    void openWithVariant(int variant);

    std::unique_ptr<ConsoleFixture> f;
};

// A failed check here keeps Qt Test from running the test function on a fixture without its
// pseudo-terminal.
void CommandsTest::init()
{
    f = std::make_unique<ConsoleFixture>();
    QVERIFY(f->isValid());
}

void CommandsTest::cleanup()
{
    f.reset();
}

// Clears the log last, so that the lines written for the variant and the opened port do not count
// in a test's expected log.
void CommandsTest::openWithVariant(int variant)
{
    QTest::mouseClick(f->window->Opt_Pro[static_cast<std::size_t>(variant)], Qt::LeftButton);
    f->open();
    QVERIFY(f->window->Frm_Test->isVisible());
    f->window->Txt_Info->clear();
}

// Takes key=value items split by semicolons and applies them in order: "addr=200;addr2=3" moves
// the two address bars, and a string without items changes nothing.
void CommandsTest::apply(const QString &setting)
{
    for (const QString &item : setting.split(u';', Qt::SkipEmptyParts)) {
        const QString key = item.section(u'=', 0, 0);
        const QString value = item.section(u'=', 1);
        if (key == QLatin1String("addr")) {
            f->window->VScroll_01->setValue(value.toInt());
        } else if (key == QLatin1String("addr2")) {
            f->window->VScroll_02->setValue(value.toInt());
        } else if (key == QLatin1String("id")) {
            // Bars are numbered from 1 and string positions from 0: for "123456789012345" bar 1
            // gets 1, bar 10 gets 0 and bar 15 gets 5. A shorter value would set the remaining
            // bars to 0.
            for (int k = 1; k <= 15; ++k)
                f->window->VS_ID[static_cast<std::size_t>(k)]->setValue(value.mid(k - 1, 1).toInt());
        } else if (key == QLatin1String("baud")) {
            QTest::mouseClick(f->window->Txt_Opt[static_cast<std::size_t>(value.toInt())], Qt::LeftButton);
        } else if (key == QLatin1String("data")) {
            const QStringList positions = value.split(u',');
            for (int i = 0; i < 4; ++i)
                ConsoleFixture::chooseEntry(f->window->Comb_New1[static_cast<std::size_t>(i)], positions[i].toInt());
        } else {
            QFAIL(qPrintable("unknown setting " + key));
        }
    }
}

void CommandsTest::buttonShouldSendItsFrameAndExplainIt_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("explanation");

    // Alarm operations.
    const QStringList alarmCaptions{"全关闭", "闪光+声音1", "只闪光", "声音1", "闪光+声音2", "声音2"};
    const QStringList alarmFrames{"0110001A0001000FD8", "0110001A000101CE18", "0110001A0001028E19",
                                  "0110001A0001034FD9", "0110001A0001040E1B", "0110001A000105CFDB"};
    // The index serves three times: in the button's name, in its frame and in the log's last
    // explanation line. The frame for index 4, for example, carries 04 as its seventh byte.
    for (int i = 0; i < 6; ++i)
        QTest::addRow("SG_Cmd(%d) %s", i, qPrintable(alarmCaptions[i]))
            << 3 << "" << QString("SG_Cmd(%1)").arg(i) << alarmFrames[i]
            << alarmExplanation(alarmFrames[i], i, alarmCaptions[i]);
    // Address 254 is FE, the first byte of the frame; the last two bytes change with it while the
    // command bytes between stay the same.
    QTest::newRow("声音2 at 254") << 3 << "addr=254" << "SG_Cmd(5)" << "FE10001A000105C0D4"
                                  << alarmExplanation("FE10001A000105C0D4", 5, "声音2");

    // Parameter operations.
    for (const auto &[index, text] : {std::pair{1, "A00AAA0A"}, {2, "A00ABB0A"}, {3, "A00ACC0A"}})
        QTest::addRow("V2_Cmd(%d) factory", index) << 3 << "" << QString("V2_Cmd(%1)").arg(index) << text
                                                   << QStringList{Head + text + "为厂家专用指令。"};
    QTest::newRow("读取ID") << 3 << "" << "V2_Cmd(4)" << "01013000000F730E" << readExplanation("01013000000F730E");
    // Without a setting the ID bars stand at 1, so the fifteen data bytes are each 31, the ASCII
    // code of that digit.
    QTest::newRow("设备ID ones") << 3 << "" << "V2_Cmd(5)" << "01023000000F313131313131313131313131313131A411"
                               << idWriteExplanation("01023000000F313131313131313131313131313131A411");
    QTest::newRow("设备ID counting") << 3 << "id=123456789012345" << "V2_Cmd(5)"
                                   << "01023000000F313233343536373839303132333435C87A"
                                   << idWriteExplanation("01023000000F313233343536373839303132333435C87A");
    QTest::newRow("读取地址") << 3 << "" << "V2_Cmd(6)" << "0109004000011DDF" << readExplanation("0109004000011DDF");
    QTest::newRow("设置地址") << 1 << "" << "V2_Cmd(7)" << "010800400001029F19" << writeExplanation("010800400001029F19");
    // This expected frame comes from the program's own builder, so the row checks that the two
    // address bars reach it in the right order, not the frame format itself.
    const QString tenToSeven = Frames::text(Frames::addressWrite(10, 7));
    QTest::newRow("设置地址 10 to 7") << 1 << "addr=10;addr2=7" << "V2_Cmd(7)" << tenToSeven
                                  << writeExplanation(tenToSeven);
    QTest::newRow("改波特率 9600") << 3 << "" << "V2_Cmd(8)" << "010800410001035F25" << writeExplanation("010800410001035F25");
    // Option 7 appears as the data byte 07, where the row above, with the start-up option, has 03.
    QTest::newRow("改波特率 115200") << 3 << "baud=7" << "V2_Cmd(8)" << "010800410001075EE6"
                                 << writeExplanation("010800410001075EE6");
    QTest::newRow("报警状态") << 3 << "" << "V2_Cmd(9)" << "0109001A00013DCC" << readExplanation("0109001A00013DCC");
    QTest::newRow("报警状态 at 254") << 0 << "addr=254" << "V2_Cmd(9)" << "FE09001A000129C3"
                                 << readExplanation("FE09001A000129C3");

    // Protocol V2.1.
    QTest::newRow("V2.1 全关闭") << 8 << "data=3,5,0,2" << "Cmd_NEW1(0)" << "0110001A000400000000A603"
                              << playExplanation("0110001A000400000000A603");
    // With no choice made by the test the lists stand for 00 00 00 01: the last one starts at 1,
    // not at its first entry.
    QTest::newRow("发送指令 start-up") << 7 << "" << "Cmd_NEW1(1)" << "0110001A00040000000167C3"
                                   << playExplanation("0110001A00040000000167C3");
    // Rows 3, 5, 0 and 2 become the bytes 03 05 00 02. The same choices leave no trace in the
    // Cmd_NEW1(0) row, which sends four zero bytes.
    QTest::newRow("发送指令 3 5 0 2") << 8 << "data=3,5,0,2" << "Cmd_NEW1(1)" << "0110001A0004030500023787"
                                  << playExplanation("0110001A0004030500023787");
    QTest::newRow("发送指令 曲目1") << 7 << "data=0,0,0,0" << "Cmd_NEW1(1)" << "0110001A000400000000A603"
                                << playExplanation("0110001A000400000000A603");
    QTest::newRow("软件版本") << 8 << "" << "Cmd_NEW1(2)" << "010140000008280C" << readExplanation("010140000008280C");
}

void CommandsTest::buttonShouldSendItsFrameAndExplainIt()
{
    QFETCH(int, variant);
    QFETCH(QString, setting);
    QFETCH(QString, buttonName);
    QFETCH(QString, frame);
    QFETCH(QStringList, explanation);

    openWithVariant(variant);
    apply(setting);
    // Queued for the buttons that ask before sending; the reply has to be in place before the
    // click raises the question.
    f->dialogs.answer(DialogScript::Reply::Yes);
    QPushButton *pressed = button(buttonName);
    QVERIFY(!pressed->isHidden());
    QTest::mouseClick(pressed, Qt::LeftButton);

    const QByteArray bytes = QByteArray::fromHex(frame.toLatin1());
    QVERIFY(f->unit->waitForReceived(bytes.size(), 2000));
    // Leaves time for surplus bytes to arrive, so that the exact comparison below can catch them.
    QTest::qWait(20);
    QCOMPARE(f->unit->received(), bytes);
    QCOMPARE(f->window->Txt_Send->text(), frame);
    const QStringList expected = QStringList{"→成功发送【" + pressed->text() + "】指令：" + frame} + explanation;
    QCOMPARE(f->logLines(), expected);
}

// Three replies for each of three buttons, plus one row with moved address bars. The reply travels
// as an int and is cast back by the test.
void CommandsTest::writeShouldAskFirst_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("reply");
    const QString id15 = QString(15, u'1');
    for (const auto &[reply, name] : {std::pair{DialogScript::Reply::Yes, "Yes"}, {DialogScript::Reply::No, "No"},
                                      {DialogScript::Reply::Close, "closed"}}) {
        QTest::addRow("设备ID, %s", name) << "" << "V2_Cmd(5)" << "  是否设备ID设置成【" + id15 + "】" << int(reply);
        QTest::addRow("设置地址, %s", name) << "" << "V2_Cmd(7)" << "  是否设备地址【001】改成【002】" << int(reply);
        QTest::addRow("改波特率, %s", name) << "baud=5" << "V2_Cmd(8)" << "  是否设备通信波特率改成【38400】" << int(reply);
    }
    QTest::newRow("设置地址, after the bars") << "addr=200;addr2=3" << "V2_Cmd(7)" << "  是否设备地址【200】改成【003】"
                                          << int(DialogScript::Reply::Yes);
}

// Fills the receive and send boxes first, then checks that the press clears the receive box
// whatever the reply, and that nothing but Yes puts a frame in the send box, on the wire or in the
// log.
void CommandsTest::writeShouldAskFirst()
{
    QFETCH(QString, setting);
    QFETCH(QString, buttonName);
    QFETCH(QString, question);
    QFETCH(int, reply);
    openWithVariant(7);
    apply(setting);
    // An earlier reply still in the receive box, and an earlier frame in the send box.
    f->unit->send(QByteArray::fromHex("0110001A0001C1CE"));
    QTRY_VERIFY(!f->window->Rev_Data->text().isEmpty());
    f->window->Txt_Info->clear();
    f->window->Txt_Send->setText(QStringLiteral("0110001A0001000FD8"));

    f->dialogs.answer(static_cast<DialogScript::Reply>(reply));
    QTest::mouseClick(button(buttonName), Qt::LeftButton);
    QCOMPARE(f->dialogs.shown().size(), 1);
    const DialogScript::Shown &box = f->dialogs.shown().first();
    QCOMPARE(box.title, QStringLiteral("询问"));
    QCOMPARE(box.text, question);
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.defaultButton, QMessageBox::Yes);

    QVERIFY(f->window->Rev_Data->text().isEmpty());
    if (static_cast<DialogScript::Reply>(reply) == DialogScript::Reply::Yes) {
        // Nine bytes is the whole of an address or baud-rate write; the ID write is longer, 23
        // bytes, and reaches this count too.
        QVERIFY(f->unit->waitForReceived(9, 2000));
        QVERIFY(f->logLines().first().startsWith(QStringLiteral("→成功发送【")));
    } else {
        QTest::qWait(100);
        QVERIFY(f->window->Txt_Send->text().isEmpty());
        QVERIFY(f->unit->received().isEmpty());
        QVERIFY(f->window->Txt_Info->text().isEmpty());
    }
}

void CommandsTest::uncheckedExplanationShouldLogTheSuccessLineOnly()
{
    openWithVariant(8);
    QTest::mouseClick(f->window->Check_Mark, Qt::LeftButton);
    QVERIFY(!f->window->Check_Mark->isChecked());
    // Takes in alarm, factory, read, write and play commands, whose explanations differ in the
    // first test, so one that ignored the check box would add lines.
    const QStringList names{"SG_Cmd(4)", "V2_Cmd(1)", "V2_Cmd(4)", "V2_Cmd(8)", "Cmd_NEW1(1)", "Cmd_NEW1(2)"};
    for (const QString &name : names) {
        f->dialogs.answer(DialogScript::Reply::Yes);
        QTest::mouseClick(button(name), Qt::LeftButton);
    }
    const QStringList lines = f->logLines();
    QCOMPARE(lines.size(), names.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith("→成功发送【" + button(names[i])->text() + "】指令："), qPrintable(lines[i]));
}

void CommandsTest::failedWriteShouldEndThePress_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("alarm") << "SG_Cmd(1)";
    QTest::newRow("factory") << "V2_Cmd(2)";
    QTest::newRow("ID write") << "V2_Cmd(5)";
    QTest::newRow("play") << "Cmd_NEW1(0)";
}

void CommandsTest::failedWriteShouldEndThePress()
{
    QFETCH(QString, buttonName);
    openWithVariant(8);
    f->unit->closeEnd();
    // Waits until the window has logged the closed end, so that the clear below removes that line
    // and the press starts with an empty log.
    QTRY_COMPARE(f->logLines(), QStringList{"→收到数据："});
    f->window->Txt_Info->clear();
    f->dialogs.answer(DialogScript::Reply::Yes); // the ID question
    f->dialogs.answer(DialogScript::Reply::Ok);  // the error box
    QTest::mouseClick(button(buttonName), Qt::LeftButton);
    QCOMPARE(f->logLines(), (QStringList{"→数据发送失败！！！！！！！！", ">>串口：COM1 已成功断开！"}));
    QCOMPARE(f->dialogs.shown().last().title, QStringLiteral("出错提示"));
    QVERIFY(!f->window->Frm_Test->isVisible());
}

void CommandsTest::unpluggedUnitShouldBeNamedUnderTheFailureBox_data()
{
    QTest::addColumn<bool>("notifiedFirst");
    QTest::newRow("pressed after the unplug was noticed") << true;
    QTest::newRow("pressed before it was noticed") << false;
}

// Unplugs by closing the master side, with the press coming either after or before the window
// notices, and expects the same log lines, message and detail both ways.
void CommandsTest::unpluggedUnitShouldBeNamedUnderTheFailureBox()
{
    QFETCH(bool, notifiedFirst);
    // Pauses become no-ops for this test, which repeats the failure twenty times; the guard puts
    // the earlier sleeper back even when a check returns early.
    const platform::Pause::Sleeper realPause = platform::Pause::install([](int) {});
    const auto restorePause = qScopeGuard([&] { platform::Pause::install(realPause); });
    QTest::mouseClick(f->window->Opt_Pro[8], Qt::LeftButton);
    // The system's reason differs from one unplug to the next: repeat to catch it.
    for (int unplug = 0; unplug < 20; ++unplug) {
        // Each round needs its own pseudo-terminal, since the last one was closed; port 1 is
        // linked again to the new one.
        PtyPair cable;
        QVERIFY2(cable.isValid() && f->devices.link(1, cable.slavePath()), qPrintable(cable.error()));
        f->window->Txt_Info->clear();
        f->dialogs.clear();
        f->open();
        QVERIFY(f->window->Frm_Test->isVisible());

        cable.closeMaster();
        // Opening logs one line and the noticed unplug a second, so two lines mean it was noticed,
        // and the comparison below skips that many.
        if (notifiedFirst)
            QTRY_COMPARE(f->logLines().size(), 2);
        QTest::mouseClick(f->window->SG_Cmd[1], Qt::LeftButton);

        QCOMPARE(f->logLines().mid(notifiedFirst ? 2 : 1),
                 (QStringList{"→数据发送失败！！！！！！！！", ">>串口：COM1 已成功断开！"}));
        QCOMPARE(f->dialogs.shown().size(), 1);
        QCOMPARE(f->dialogs.shown().first().text, QStringLiteral("  数据发送失败！！！！！！！！"));
        QCOMPARE(f->dialogs.shown().first().detail, QStringLiteral("The device was removed or hung up."));
        // The port has to be closed again for the next round to open it on a new cable.
        QVERIFY(!f->window->MSComm->PortOpen());
    }
}

void CommandsTest::playFrameShouldRefuseAListWithoutAChoice()
{
    openWithVariant(8);
    // The flash-pattern list shows "不闪" but no entry is chosen: leaving it writes 0-1.
    QApplication::setActiveWindow(f->window.get());
    f->window->Comb_New1[0]->setFocus();
    // Focus must really arrive first: the 0-1 is written when the list loses it.
    QTRY_VERIFY(f->window->Comb_New1[0]->hasFocus());
    f->window->Txt_Send->setFocus();
    QTRY_COMPARE(f->window->TXT_New1[0]->text(), QStringLiteral("0-1"));
    // Gives the receive box some content, so that its emptiness after the refused press shows that
    // the press cleared it.
    f->window->Rev_Data->setText(QStringLiteral("0110"));

    QTest::mouseClick(f->window->Cmd_NEW1[1], Qt::LeftButton);
    QCOMPARE(f->dialogs.shown().size(), 1);
    QCOMPARE(f->dialogs.shown().first().text, QStringLiteral("  【数据1-闪光控制】没有选择数据，请先在列表中选择一项！"));
    QCOMPARE(f->dialogs.shown().first().icon, QMessageBox::Warning);
    QTest::qWait(100);
    QVERIFY(f->unit->received().isEmpty());
    QVERIFY(f->window->Txt_Info->text().isEmpty());
    QVERIFY(f->window->Rev_Data->text().isEmpty());
    QVERIFY(f->window->Txt_Send->text().isEmpty());

    // Once an entry is chosen the frame goes out.
    ConsoleFixture::chooseEntry(f->window->Comb_New1[0], 7);
    QTest::mouseClick(f->window->Cmd_NEW1[1], Qt::LeftButton);
    QVERIFY(f->unit->waitForReceived(12, 2000));
    // Entry 7 gives 07 and the untouched lists keep 00 00 01, found after the twelve header
    // digits.
    QCOMPARE(f->window->Txt_Send->text().mid(12, 8), QStringLiteral("07000001"));
}

void CommandsTest::pressShouldReplaceTheSendBox()
{
    openWithVariant(3);
    QTest::mouseClick(f->window->SG_Cmd[1], Qt::LeftButton);
    QTest::mouseClick(f->window->SG_Cmd[0], Qt::LeftButton);
    QCOMPARE(f->window->Txt_Send->text(), QStringLiteral("0110001A0001000FD8"));
}

// Each row clicks its variants in turn and the last decides the outcome, apart from the flash
// list: variant 3 after 7 keeps the six entries that 7 filled in.
void CommandsTest::variantChoiceShouldShowItsPhotographAndStartAFreshLog_data()
{
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("photoShown"); // the photograph's file, by its picture's cache key
    QTest::addColumn<QStringList>("flashList");
    const QStringList six{"不闪", "旋转极慢", "旋转慢速", "旋转稍快", "旋转快速", "旋转最快"};
    const QStringList eight = six + QStringList{"一长两短", "一长一短"};
    QTest::newRow("5") << QList<int>{5} << "◆你选择了“圆形无线型”设备！" << 5 << QStringList{};
    QTest::newRow("6 shares 5's photograph") << QList<int>{6} << "◆你选择了“圆形USB接口”设备！" << 5 << QStringList{};
    QTest::newRow("3 repeats 6's caption") << QList<int>{3} << "◆你选择了“圆形USB接口”设备！" << 3 << QStringList{};
    QTest::newRow("4") << QList<int>{4} << "◆你选择了“圆形RS485接口”设备！" << 4 << QStringList{};
    QTest::newRow("7 shares 4's photograph") << QList<int>{7} << "◆你选择了“圆形RS485接口”设备！" << 4 << six;
    QTest::newRow("8 after 7") << QList<int>{7, 8} << "◆你选择了“扁圆形RS485接口”设备！" << 8 << eight;
    QTest::newRow("7 after 8") << QList<int>{8, 7} << "◆你选择了“圆形RS485接口”设备！" << 4 << six;
    QTest::newRow("3 after 7") << QList<int>{7, 3} << "◆你选择了“圆形USB接口”设备！" << 3 << six;
    QTest::newRow("0") << QList<int>{0} << "◆你选择了“方形USB接口”设备！" << 0 << QStringList{};
}

void CommandsTest::variantChoiceShouldShowItsPhotographAndStartAFreshLog()
{
    QFETCH(QList<int>, choices);
    QFETCH(QString, line);
    QFETCH(int, photoShown);
    QFETCH(QStringList, flashList);
    // Twenty older lines must all be gone after the choice, leaving the one line about the device.
    // With two clicks the first choice's line must go as well.
    for (int i = 0; i < 20; ++i)
        f->window->Add_Info(QStringLiteral("earlier line %1").arg(i), 0);
    f->window->TXT_New1[0]->setText(QStringLiteral("05"));
    for (int variant : choices)
        QTest::mouseClick(f->window->Opt_Pro[static_cast<std::size_t>(variant)], Qt::LeftButton);

    QCOMPARE(f->logLines(), QStringList{line});
    const int chosen = choices.last();
    for (int i = 0; i < 9; ++i)
        QCOMPARE(f->window->Img_Pic[static_cast<std::size_t>(i)]->isVisible(), i == chosen);
    // The shared photographs are one picture.
    const qint64 key = f->window->Img_Pic[static_cast<std::size_t>(chosen)]->pixmap().cacheKey();
    // Copies of a QPixmap share a cache key while none is changed, so equal keys show one picture:
    // for variant 6 the key is compared with that of picture 5.
    QCOMPARE(f->window->Img_Pic[static_cast<std::size_t>(photoShown)]->pixmap().cacheKey(), key);

    QComboBox *list = f->window->Comb_New1[0];
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    QCOMPARE(entries, flashList);
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->currentText(), flashList.isEmpty() ? QStringLiteral("Combo1") : QStringLiteral("不闪"));
    QCOMPARE(f->window->TXT_New1[0]->text(), QStringLiteral("05"));
}

void CommandsTest::wholeSessionShouldReachTheUnitByteForByte()
{
    // The unit answers every frame with a short acknowledgement.
    f->unit->answerFrames([](const QByteArray &frame) {
        // Echoes the first two bytes and adds 0001, so a frame that starts 0110 is answered with
        // 01100001.
        return SimUnit::Reply{{frame.left(2) + QByteArray::fromHex("0001"), 5}};
    });
    QTest::mouseClick(f->window->Opt_Pro[8], Qt::LeftButton);
    f->open();
    ConsoleFixture::chooseEntry(f->window->Comb_New1[0], 2);
    ConsoleFixture::chooseEntry(f->window->Comb_New1[1], 8);
    ConsoleFixture::chooseEntry(f->window->Comb_New1[2], 1);
    ConsoleFixture::chooseEntry(f->window->Comb_New1[3], 3);
    f->window->VScroll_02->setValue(9);
    // Changes the last digit alone, so the ID becomes fourteen 1s and a 7: 31 fourteen times, then
    // 37.
    f->window->VS_ID[15]->setValue(7);
    QTest::mouseClick(f->window->Txt_Opt[6], Qt::LeftButton);

    const QStringList order{"SG_Cmd(1)", "SG_Cmd(3)", "SG_Cmd(2)", "SG_Cmd(4)", "SG_Cmd(5)", "SG_Cmd(0)",
                            "V2_Cmd(1)", "V2_Cmd(3)", "V2_Cmd(4)", "V2_Cmd(6)", "V2_Cmd(2)", "V2_Cmd(8)",
                            "V2_Cmd(5)", "V2_Cmd(7)", "Cmd_NEW1(2)", "Cmd_NEW1(1)", "Cmd_NEW1(0)"};
    const QStringList frames{"0110001A000101CE18", "0110001A0001034FD9", "0110001A0001028E19", "0110001A0001040E1B",
                             "0110001A000105CFDB", "0110001A0001000FD8", "A00AAA0A", "A00ACC0A", "01013000000F730E",
                             "0109004000011DDF", "A00ABB0A", "", "", "", "010140000008280C", "", "0110001A000400000000A603"};
    QByteArray expected;
    for (int i = 0; i < order.size(); ++i) {
        QPushButton *pressed = button(order[i]);
        QVERIFY2(pressed->isVisibleTo(f->window.get()), qPrintable(order[i]));
        f->dialogs.answer(DialogScript::Reply::Yes);
        QTest::mouseClick(pressed, Qt::LeftButton);
        // Where the entry in frames is empty the text is not compared here; the values entered
        // above are looked for once the session is over.
        QVERIFY2(frames[i].isEmpty() || f->window->Txt_Send->text() == frames[i], qPrintable(order[i]));
        // The expected stream is collected from the send box, and its total length is awaited
        // because the unit's record is not cleared between presses.
        expected += QByteArray::fromHex(f->window->Txt_Send->text().toLatin1());
        QVERIFY(f->unit->waitForReceived(expected.size(), 2000));
        QTest::qWait(150); // the acknowledgement arrives and is logged
    }
    QTest::mouseClick(f->window->Com_Close, Qt::LeftButton);

    QCOMPARE(f->unit->received(), expected);
    // Seventeen presses raise three questions, from V2_Cmd 8, 5 and 7, the buttons that
    // writeShouldAskFirst covers.
    QCOMPARE(f->dialogs.shown().size(), 3);
    const QStringList lines = f->logLines();
    QCOMPARE(lines.last(), QStringLiteral(">>串口：COM1 已成功断开！"));
    // Spot checks of the values entered before the session.
    QVERIFY(expected.contains(QByteArray::fromHex("01080040000109")));
    // The searched bytes stop short of the frame's last two, so these checks do not depend on the
    // checksum.
    QVERIFY(expected.contains(QByteArray::fromHex("01080041000106")));
    QVERIFY(expected.contains(QByteArray::fromHex("01023000000F" + QByteArray("31").repeated(14) + "37")));
    QVERIFY(expected.contains(QByteArray::fromHex("0110001A000402080103")));
    QVERIFY(lines.contains(QStringLiteral("→收到数据：01100001")));
    QVERIFY(!f->window->Frm_Test->isVisible());
}

ALARM_TEST_MAIN(CommandsTest)
#include "tst_commands.moc"
