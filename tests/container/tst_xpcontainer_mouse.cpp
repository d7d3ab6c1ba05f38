#include "controls/container/XPContainer.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QSignalSpy>
#include <QWindow>

namespace {

// A container in a shown host window; the mouse goes through the window, so
// Qt itself decides which widget is under it.
struct Host {
    QWidget window;
    XPContainer *xp;

    Host()
    {
        window.resize(240, 200);
        xp = new XPContainer(&window);
        xp->setGeometry(30, 40, 165, 128);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QWindow *handle() const { return window.windowHandle(); }
    // A point of the container in window coordinates.
    QPoint at(QPoint p) const { return xp->mapTo(&window, p); }
};

struct Event {
    short button, shift;
    float x, y;
};

Event eventOf(const QSignalSpy &spy, int i = 0)
{
    const QList<QVariant> &a = spy.at(i);
    return {a.at(0).value<short>(), a.at(1).value<short>(), a.at(2).toFloat(), a.at(3).toFloat()};
}

} // namespace

class XPContainerMouseTest : public QObject {
    Q_OBJECT
private slots:
    void shouldRaiseMouseDownAtStripOrigin();
    void shouldMapButtonsAndModifiers_data();
    void shouldMapButtonsAndModifiers();
    void shouldReportCaptionPressInStripCoordinates();
    void shouldRaiseMouseMoveWithHeldButtons();
    void shouldRaiseNothingFromBodyOrOutline_data();
    void shouldRaiseNothingFromBodyOrOutline();
    void shouldRaiseNothingInStyleOne();
    void shouldNotRaiseSecondMouseDownOnDoubleClick();
};

void XPContainerMouseTest::shouldRaiseMouseDownAtStripOrigin()
{
    Host host;
    QSignalSpy down(host.xp, &XPContainer::MouseDown);
    QSignalSpy up(host.xp, &XPContainer::MouseUp);

    QTest::mousePress(host.handle(), Qt::LeftButton, {}, host.at({1, 1}));
    QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, host.at({1, 1}));

    QCOMPARE(down.count(), 1);
    const Event e = eventOf(down);
    QCOMPARE(e.button, short(1));
    QCOMPARE(e.shift, short(0));
    QCOMPARE(e.x, 0.0f);
    QCOMPARE(e.y, 0.0f);
    QCOMPARE(up.count(), 1);
    QCOMPARE(eventOf(up).button, short(1));
}

void XPContainerMouseTest::shouldMapButtonsAndModifiers_data()
{
    QTest::addColumn<Qt::MouseButton>("qtButton");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<short>("button");
    QTest::addColumn<short>("shift");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << short(1) << short(0);
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers() << short(2) << short(0);
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers() << short(4) << short(0);
    QTest::newRow("shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << short(1) << short(1);
    QTest::newRow("ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << short(1) << short(2);
    QTest::newRow("alt") << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier) << short(2) << short(4);
    QTest::newRow("all three") << Qt::MiddleButton
                               << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
                               << short(4) << short(7);
}

void XPContainerMouseTest::shouldMapButtonsAndModifiers()
{
    QFETCH(Qt::MouseButton, qtButton);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(short, button);
    QFETCH(short, shift);
    Host host;
    QSignalSpy down(host.xp, &XPContainer::MouseDown);
    QSignalSpy up(host.xp, &XPContainer::MouseUp);

    QTest::mousePress(host.handle(), qtButton, modifiers, host.at({150, 20}));
    QTest::mouseRelease(host.handle(), qtButton, modifiers, host.at({150, 20}));

    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 1);
    for (const Event &e : {eventOf(down), eventOf(up)}) {
        QCOMPARE(e.button, button);
        QCOMPARE(e.shift, shift);
        QCOMPARE(e.x, 149.0f);
        QCOMPARE(e.y, 19.0f);
    }
}

void XPContainerMouseTest::shouldReportCaptionPressInStripCoordinates()
{
    Host host;
    QLabel *label = host.xp->findChild<QLabel *>(QStringLiteral("Label1"));
    QSignalSpy down(host.xp, &XPContainer::MouseDown);
    const QPoint inStrip = label->geometry().center();

    QTest::mousePress(host.handle(), Qt::LeftButton, {}, host.at(inStrip + QPoint(1, 1)));
    QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, host.at(inStrip + QPoint(1, 1)));

    QCOMPARE(down.count(), 1);
    QCOMPARE(eventOf(down).x, float(inStrip.x()));
    QCOMPARE(eventOf(down).y, float(inStrip.y()));
}

void XPContainerMouseTest::shouldRaiseMouseMoveWithHeldButtons()
{
    Host host;
    QSignalSpy move(host.xp, &XPContainer::MouseMove);

    QTest::mouseMove(host.handle(), host.at({100, 10}));
    QTRY_VERIFY(move.count() >= 1);
    Event e = eventOf(move, move.count() - 1);
    QCOMPARE(e.button, short(0));
    QCOMPARE(e.x, 99.0f);
    QCOMPARE(e.y, 9.0f);

    QTest::mousePress(host.handle(), Qt::LeftButton, {}, host.at({100, 10}));
    move.clear();
    QTest::mouseMove(host.handle(), host.at({110, 12}));
    QTRY_VERIFY(move.count() >= 1);
    e = eventOf(move, move.count() - 1);
    QCOMPARE(e.button, short(1));
    QCOMPARE(e.x, 109.0f);
    QCOMPARE(e.y, 11.0f);
    QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, host.at({110, 12}));
}

void XPContainerMouseTest::shouldRaiseNothingFromBodyOrOutline_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("body") << QPoint(80, 60);
    QTest::newRow("first body row") << QPoint(80, 24);
    QTest::newRow("outline corner") << QPoint(0, 0);
    QTest::newRow("outline right of strip") << QPoint(164, 10);
}

void XPContainerMouseTest::shouldRaiseNothingFromBodyOrOutline()
{
    QFETCH(QPoint, point);
    Host host;
    QSignalSpy down(host.xp, &XPContainer::MouseDown);
    QSignalSpy up(host.xp, &XPContainer::MouseUp);
    QSignalSpy move(host.xp, &XPContainer::MouseMove);

    QTest::mouseMove(host.handle(), host.at(point));
    QTest::mousePress(host.handle(), Qt::LeftButton, {}, host.at(point));
    QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, host.at(point));
    QTest::qWait(20);

    QCOMPARE(down.count(), 0);
    QCOMPARE(up.count(), 0);
    QCOMPARE(move.count(), 0);
}

void XPContainerMouseTest::shouldRaiseNothingInStyleOne()
{
    Host host;
    host.xp->setStyle(1);
    QSignalSpy down(host.xp, &XPContainer::MouseDown);
    QSignalSpy up(host.xp, &XPContainer::MouseUp);
    QSignalSpy move(host.xp, &XPContainer::MouseMove);

    for (const QPoint p : {QPoint(1, 1), QPoint(100, 10)}) {
        QTest::mouseMove(host.handle(), host.at(p));
        QTest::mousePress(host.handle(), Qt::LeftButton, {}, host.at(p));
        QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, host.at(p));
    }
    QTest::qWait(20);

    QCOMPARE(down.count(), 0);
    QCOMPARE(up.count(), 0);
    QCOMPARE(move.count(), 0);
}

void XPContainerMouseTest::shouldNotRaiseSecondMouseDownOnDoubleClick()
{
    Host host;
    QSignalSpy down(host.xp, &XPContainer::MouseDown);
    QSignalSpy up(host.xp, &XPContainer::MouseUp);

    QTest::mouseDClick(host.handle(), Qt::LeftButton, {}, host.at({120, 12}));

    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 2);
}

ALARM_TEST_MAIN(XPContainerMouseTest)
#include "tst_xpcontainer_mouse.moc"
