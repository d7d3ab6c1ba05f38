/*
 * Drives the console window with key events and checks where the focus goes, what the controls
 * then hold and what the log says. Each test starts with a new fixture and an active window, and
 * many then open the port with Tab and Space, which shows a test panel while two other panels
 * count as covered. Helpers walk the tab order and return the controls visited, so a test can tell
 * which controls the keyboard reaches. The last tests follow the editable lists, whose companion
 * text boxes change when the focus leaves the list, but not when another window is activated.
 */
#include "ConsoleFixture.h"

#include "controls/container/XPContainer.h"
#include "platform/serial/SerialControl.h"
#include "platform/text/TextBox.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString OpenedCom1 = QStringLiteral(">>成功打开串口：COM1 波特率：9600 数据位：8 停止位：1");
const QString ClosedCom1 = QStringLiteral(">>串口：COM1 已成功断开！");

// Accepts null so that a check made while nothing has the focus reports a readable name.
QString nameOf(const QWidget *w)
{
    return w ? w->objectName() : QStringLiteral("(none)");
}

} // namespace

// The window driven by the keyboard alone, as an operator without a mouse
// would: keys go to the window and reach whichever control has the focus.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each row of a data-driven test too, so no row sees the
    // port, log or choices of another.
    void init();
    void cleanup();

    void spaceShouldOpenAndCloseThePortOnceEach();
    void keysShouldNotReachTheCoveredPanels_data();
    void keysShouldNotReachTheCoveredPanels();
    void hidingTheTestPanelShouldGiveTheCoveredPanelsBack_data();
    void hidingTheTestPanelShouldGiveTheCoveredPanelsBack();

    void tabShouldStopAtTheCheckedOptionOfAGroupOnly_data();
    void tabShouldStopAtTheCheckedOptionOfAGroupOnly();
    void arrowKeyShouldMoveTheGroupsTabStopWithTheCheck();

    void typingShouldNotCompleteAnEntry_data();
    void typingShouldNotCompleteAnEntry();
    void typingShouldUnchooseTheChosenEntry();
    void leavingTheWindowShouldNotCountAsLeavingTheList_data();
    void leavingTheWindowShouldNotCountAsLeavingTheList();

private:
    // Valid between init and cleanup, while the fixture exists.
    frm_main &w() { return *f->window; }
    // Null while no widget of the application has the focus, for instance when the active window
    // has no control to take it.
    static QWidget *focus() { return QApplication::focusWidget(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString &text);
    // Presses Tab until the target has the focus; false if it never does.
    bool tabTo(QWidget *target);
    // Every control the key visits from the focus until it is back there.
    QList<QWidget *> cycle(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool covered(const QWidget *widget)
    {
        return w().Frm_Pro->isAncestorOf(widget) || w().Frm_ComSet->isAncestorOf(widget);
    }
    void openByKeyboard();

    std::unique_ptr<ConsoleFixture> f;
};

void KeyboardTest::init()
{
    f = std::make_unique<ConsoleFixture>();
    QVERIFY(f->isValid());
    w().activateWindow();
    // Activation arrives through the event loop. Without the wait the first key could be sent
    // before any control has the focus.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void KeyboardTest::cleanup()
{
    f.reset();
}

void KeyboardTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Sent to the native window and not to a widget, so Qt itself picks the receiver by focus. A
    // key sent straight to a control would reach it even if an operator couldn't.
    QTest::keyClick(w().windowHandle(), key, modifiers);
}

void KeyboardTest::type(const QString &text)
{
    // The Chinese characters typed here have no Qt::Key of their own, so the text of the event
    // carries the character and the key stays unknown.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w().windowHandle(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool KeyboardTest::tabTo(QWidget *target)
{
    // The limit ends the loop when the target is outside the tab order. If the target already has
    // the focus, no key is pressed.
    for (int i = 0; i < 200 && focus() != target; ++i)
        press(Qt::Key_Tab);
    return focus() == target;
}

QList<QWidget *> KeyboardTest::cycle(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *const start = focus();
    QList<QWidget *> visited;
    // The key is pressed before the first comparison, since the focus is on start at that point.
    // After a full round start is the last entry and appears once; the limit of 200 ends a walk
    // that doesn't come back.
    do {
        press(key, modifiers);
        visited << focus();
    } while (focus() != start && visited.size() < 200);
    return visited;
}

void KeyboardTest::openByKeyboard()
{
    QVERIFY(tabTo(w().Com_Open));
    press(Qt::Key_Space);
    QVERIFY(w().Frm_Test->isVisible());
}

void KeyboardTest::spaceShouldOpenAndCloseThePortOnceEach()
{
    openByKeyboard();
    QCOMPARE(f->logLines(), QStringList{OpenedCom1});
    // Opening moves the focus to the close button, which is why the next Space closes the port
    // without a Tab in between. Closing moves it back in the same way.
    QCOMPARE(nameOf(focus()), QStringLiteral("Com_Close"));

    press(Qt::Key_Space);
    QCOMPARE(f->logLines(), (QStringList{OpenedCom1, ClosedCom1}));
    QVERIFY(!w().Frm_Test->isVisible());
    QVERIFY(!w().MSComm->PortOpen());
    QCOMPARE(nameOf(focus()), QStringLiteral("Com_Open"));

    press(Qt::Key_Space);
    // The whole log is compared, so a press that acted twice would show as an extra line.
    QCOMPARE(f->logLines(), (QStringList{OpenedCom1, ClosedCom1, OpenedCom1}));
    QVERIFY(w().MSComm->PortOpen());
}

void KeyboardTest::keysShouldNotReachTheCoveredPanels_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers();
    // Qt reports Shift+Tab as the key Backtab with the Shift modifier, so both are given.
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier);
    // On a button the arrow keys move the focus along the tab order.
    QTest::newRow("Up") << Qt::Key_Up << Qt::KeyboardModifiers();
    QTest::newRow("Left") << Qt::Key_Left << Qt::KeyboardModifiers();
}

void KeyboardTest::keysShouldNotReachTheCoveredPanels()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    openByKeyboard();
    for (int i = 0; i < 150; ++i) {
        press(key, modifiers);
        // Checked after every press, because a short stop on a covered panel would be gone by the
        // end of the loop. Losing the focus altogether fails as well.
        QVERIFY2(focus() && !covered(focus()), qPrintable(nameOf(focus())));
    }
    // The keys must not have worked any control on the way either: the port is still open, and the
    // variant, port and baud rate are the ones from the start.
    QVERIFY(w().Frm_Test->isVisible());
    QVERIFY(w().MSComm->PortOpen());
    QVERIFY(w().Opt_Pro[3]->isChecked());
    QCOMPARE(w().Combo_CKH->currentText(), QStringLiteral("COM1"));
    QCOMPARE(w().Combo_BTL->currentText(), QStringLiteral("9600"));
    QCOMPARE(f->logLines(), QStringList{OpenedCom1});
}

void KeyboardTest::hidingTheTestPanelShouldGiveTheCoveredPanelsBack_data()
{
    QTest::addColumn<bool>("failedWrite");
    QTest::newRow("close button") << false;
    QTest::newRow("failed write") << true;
}

void KeyboardTest::hidingTheTestPanelShouldGiveTheCoveredPanelsBack()
{
    QFETCH(bool, failedWrite);
    openByKeyboard();
    if (failedWrite) {
        f->unit->closeEnd();
        // The line arrives through the event loop, so the test waits until the log has two entries
        // before it sends anything.
        QTRY_COMPARE(f->logLines().size(), 2); // the hang-up is logged
        QVERIFY(tabTo(w().SG_Cmd[1]));
        press(Qt::Key_Space);
        // The write fails with one error box, and the port is closed as if by the button, with the
        // same last log line.
        QCOMPARE(f->dialogs.shown().size(), 1);
        QCOMPARE(f->logLines().last(), ClosedCom1);
    } else {
        // The focus is already on the close button after opening.
        press(Qt::Key_Space);
    }
    QVERIFY(!w().Frm_Test->isVisible());
    // The error box of a failed write took the activation; bring the window
    // back as a window manager would.
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    QCOMPARE(nameOf(focus()), QStringLiteral("Com_Open"));

    // The round starts at Com_Open, which itself counts as visited when the focus returns to it.
    const QList<QWidget *> stops = cycle(Qt::Key_Tab);
    for (QWidget *control : std::initializer_list<QWidget *>{w().Opt_Pro[3], w().Combo_TZW, w().Combo_SJW,
                                                             w().Combo_BTL, w().Combo_CKH, w().Com_Open, w().Command1})
        QVERIFY2(stops.contains(control), qPrintable(control->objectName()));

    // The keys act on them again.
    QVERIFY(tabTo(w().Opt_Pro[3]));
    press(Qt::Key_Down);
    QVERIFY(w().Opt_Pro[5]->isChecked());
    // The log now holds the choice alone; the lines about opening and closing are gone.
    QCOMPARE(f->logLines(), QStringList{"◆你选择了“圆形无线型”设备！"});
    QVERIFY(tabTo(w().Combo_CKH));
    press(Qt::Key_Down);
    QCOMPARE(w().Combo_CKH->currentText(), QStringLiteral("COM2"));
}

void KeyboardTest::tabShouldStopAtTheCheckedOptionOfAGroupOnly_data()
{
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("pressed"); // an option pressed with the mouse first
    QTest::addColumn<bool>("released");   // on the option, or elsewhere
    QTest::newRow("variants at start") << "Opt_Pro(3)" << "" << false;
    QTest::newRow("baud rates at start") << "Txt_Opt(3)" << "" << false;
    QTest::newRow("variant chosen") << "Opt_Pro(8)" << "Opt_Pro(8)" << true;
    QTest::newRow("variant pressed, released elsewhere") << "Opt_Pro(3)" << "Opt_Pro(0)" << false;
}

void KeyboardTest::tabShouldStopAtTheCheckedOptionOfAGroupOnly()
{
    QFETCH(QString, checked);
    QFETCH(QString, pressed);
    QFETCH(bool, released);
    auto *option = qobject_cast<QRadioButton *>(w().control(checked));
    // The options in Frame3 are reached once the port has been opened; the others are tested with
    // it closed.
    if (w().Frame3->isAncestorOf(option))
        openByKeyboard();
    if (!pressed.isEmpty()) {
        QWidget *target = w().control(pressed);
        QTest::mousePress(target, Qt::LeftButton);
        // A button is checked when it is released under the pointer. The point (-40, -40) lies
        // outside it, so the press on Opt_Pro(0) leaves Opt_Pro(3) checked, and the tab stop must
        // stay there too.
        QTest::mouseRelease(target, Qt::LeftButton, {}, released ? target->rect().center() : QPoint(-40, -40));
    }
    QVERIFY(option->isChecked());
    // Away from the group, then once round in each direction.
    press(Qt::Key_Tab);
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        const QList<QWidget *> stops = cycle(key, modifiers);
        // Exactly one stop in a full round, in either direction.
        QCOMPARE(stops.count(option), 1);
        for (QWidget *stop : stops) {
            auto *other = qobject_cast<QRadioButton *>(stop);
            // Options with the same parent form the group. Other kinds of control, and options
            // with another parent, may be stops.
            QVERIFY2(!other || other->parentWidget() != option->parentWidget() || other == option,
                     qPrintable(stop->objectName()));
        }
    }
}

void KeyboardTest::arrowKeyShouldMoveTheGroupsTabStopWithTheCheck()
{
    openByKeyboard();
    QVERIFY(tabTo(w().Txt_Opt[3]));
    // The arrow key moves focus and check together, from option 3 to 4, and the tab stop has to
    // follow.
    press(Qt::Key_Right);
    QCOMPARE(nameOf(focus()), QStringLiteral("Txt_Opt(4)"));
    QVERIFY(w().Txt_Opt[4]->isChecked());
    press(Qt::Key_Tab);
    const QList<QWidget *> stops = cycle(Qt::Key_Tab);
    QVERIFY(stops.contains(w().Txt_Opt[4]));
    QVERIFY(!stops.contains(w().Txt_Opt[3]));
}

void KeyboardTest::typingShouldNotCompleteAnEntry_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("typed"); // the first character of an entry
    QTest::newRow("flash pattern") << 0 << "旋";
    QTest::newRow("volume") << 1 << "音";
    QTest::newRow("play mode") << 2 << "八";
    QTest::newRow("track") << 3 << "曲";
}

void KeyboardTest::typingShouldNotCompleteAnEntry()
{
    QFETCH(int, list);
    QFETCH(QString, typed);
    QTest::mouseClick(w().Opt_Pro[8], Qt::LeftButton); // fills the flash-pattern list
    openByKeyboard();
    QComboBox *box = w().Comb_New1[static_cast<std::size_t>(list)];
    QVERIFY(tabTo(box));
    // Selects the present text, so that the typed character replaces it.
    press(Qt::Key_A, Qt::ControlModifier);
    type(typed);
    QCOMPARE(box->currentText(), typed);
    // Inline completion would add the rest of the matching entry as selected text; an empty
    // selection and the bare character show that it didn't happen.
    QCOMPARE(box->lineEdit()->selectedText(), QString());
    QCOMPARE(box->currentIndex(), -1);
    // Return must not choose the matching entry either.
    press(Qt::Key_Return);
    QCOMPARE(box->currentIndex(), -1);
    press(Qt::Key_Tab);
    // Leaving the list with nothing chosen puts 0-1 into the text box with the same index.
    QCOMPARE(w().TXT_New1[static_cast<std::size_t>(list)]->text(), QStringLiteral("0-1"));
}

void KeyboardTest::typingShouldUnchooseTheChosenEntry()
{
    QTest::mouseClick(w().Opt_Pro[7], Qt::LeftButton); // offers the V2.1 panel
    openByKeyboard();
    QComboBox *box = w().Comb_New1[2];
    QVERIFY(tabTo(box));
    // Nine steps down end at the entry 八次, and its text box follows at once with 08, before the
    // focus leaves.
    for (int i = 0; i < 9; ++i)
        press(Qt::Key_Down);
    QCOMPARE(box->currentText(), QStringLiteral("八次"));
    QCOMPARE(w().TXT_New1[2]->text(), QStringLiteral("08"));

    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("zz"));
    QCOMPARE(box->currentText(), QStringLiteral("zz"));
    QCOMPARE(box->currentIndex(), -1);
    press(Qt::Key_Tab);
    // Leaving replaces the 08 of the former choice with 0-1, while the typed text stays in the
    // list.
    QCOMPARE(w().TXT_New1[2]->text(), QStringLiteral("0-1"));
    QCOMPARE(box->currentText(), QStringLiteral("zz"));
}

void KeyboardTest::leavingTheWindowShouldNotCountAsLeavingTheList_data()
{
    QTest::addColumn<bool>("withControl"); // the other window has a control to take the focus
    QTest::newRow("to a control of another window") << true;
    QTest::newRow("to another window") << false;
}

void KeyboardTest::leavingTheWindowShouldNotCountAsLeavingTheList()
{
    QFETCH(bool, withControl);
    QTest::mouseClick(w().Opt_Pro[7], Qt::LeftButton); // offers the V2.1 panel
    openByKeyboard();
    QComboBox *box = w().Comb_New1[1];
    QVERIFY(tabTo(box));

    // A second top-level window that owns its layout and line edit, and goes away with them at the
    // end of the slot.
    QWidget other;
    auto *layout = new QVBoxLayout(&other);
    if (withControl)
        layout->addWidget(new QLineEdit(&other));
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Confirms both situations: the line edit has the focus, or no widget has it. The list has
    // lost the focus in either case, yet its text box must still read 00.
    QCOMPARE(focus() != nullptr, withControl);
    QCOMPARE(w().TXT_New1[1]->text(), QStringLiteral("00"));

    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    // Qt gives the focus back to the control that had it in the window; coming back must not
    // change the text box either.
    QCOMPARE(focus(), box);
    QCOMPARE(w().TXT_New1[1]->text(), QStringLiteral("00"));

    // Moving on within the window does count as leaving, so 00 now turns into 0-1. This shows that
    // the earlier checks had a change to catch.
    press(Qt::Key_Tab);
    QCOMPARE(w().TXT_New1[1]->text(), QStringLiteral("0-1"));
}

ALARM_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
