#include "ConsoleFixture.h"

#include "controls/container/XPContainer.h"
#include "support/TestMain.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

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
    void init();
    void cleanup();

    void tabShouldStopAtTheCheckedOptionOfAGroupOnly_data();
    void tabShouldStopAtTheCheckedOptionOfAGroupOnly();
    void arrowKeyShouldMoveTheGroupsTabStopWithTheCheck();

private:
    frm_main &w() { return *f->window; }
    static QWidget *focus() { return QApplication::focusWidget(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses Tab until the target has the focus; false if it never does.
    bool tabTo(QWidget *target);
    // Every control the key visits from the focus until it is back there.
    QList<QWidget *> cycle(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void openByKeyboard();

    std::unique_ptr<ConsoleFixture> f;
};

void KeyboardTest::init()
{
    f = std::make_unique<ConsoleFixture>();
    QVERIFY(f->isValid());
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void KeyboardTest::cleanup()
{
    f.reset();
}

void KeyboardTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(w().windowHandle(), key, modifiers);
}

bool KeyboardTest::tabTo(QWidget *target)
{
    for (int i = 0; i < 200 && focus() != target; ++i)
        press(Qt::Key_Tab);
    return focus() == target;
}

QList<QWidget *> KeyboardTest::cycle(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *const start = focus();
    QList<QWidget *> visited;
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
    if (w().Frame3->isAncestorOf(option))
        openByKeyboard();
    if (!pressed.isEmpty()) {
        QWidget *target = w().control(pressed);
        QTest::mousePress(target, Qt::LeftButton);
        QTest::mouseRelease(target, Qt::LeftButton, {}, released ? target->rect().center() : QPoint(-40, -40));
    }
    QVERIFY(option->isChecked());
    // Away from the group, then once round in each direction.
    press(Qt::Key_Tab);
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        const QList<QWidget *> stops = cycle(key, modifiers);
        QCOMPARE(stops.count(option), 1);
        for (QWidget *stop : stops) {
            auto *other = qobject_cast<QRadioButton *>(stop);
            QVERIFY2(!other || other->parentWidget() != option->parentWidget() || other == option,
                     qPrintable(stop->objectName()));
        }
    }
}

void KeyboardTest::arrowKeyShouldMoveTheGroupsTabStopWithTheCheck()
{
    openByKeyboard();
    QVERIFY(tabTo(w().Txt_Opt[3]));
    press(Qt::Key_Right);
    QCOMPARE(nameOf(focus()), QStringLiteral("Txt_Opt(4)"));
    QVERIFY(w().Txt_Opt[4]->isChecked());
    press(Qt::Key_Tab);
    const QList<QWidget *> stops = cycle(Qt::Key_Tab);
    QVERIFY(stops.contains(w().Txt_Opt[4]));
    QVERIFY(!stops.contains(w().Txt_Opt[3]));
}

ALARM_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
