/*
 * Sends synthetic mouse input to a shown window and records the MouseDown, MouseUp and MouseMove
 * signals of the XPContainer inside it. Host converts points from strip to container to window
 * coordinates, QTest delivers the input to the window, and QSignalSpy stores the signal arguments,
 * which eventOf unpacks. Positions in the signals are in the strip's pixels, one less in x and y
 * than the container's. Moves may arrive a little later, so tests wait for them before reading a
 * spy, and wait briefly before concluding that nothing came.
 */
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
    // A child of window, which deletes it.
    XPContainer *xp;

    Host()
    {
        window.resize(240, 200);
        xp = new XPContainer(&window);
        // Placed away from the window's corner, so a position reported in window coordinates by
        // mistake would not match.
        xp->setGeometry(30, 40, 165, 128);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Valid once the window has been shown; a top-level widget has no window handle before its
    // native window exists.
    QWindow *handle() const { return window.windowHandle(); }
    // A point of the container in window coordinates.
    QPoint at(QPoint p) const { return xp->mapTo(&window, p); }
    // A point of the header strip, which sits at (1, 1), in window coordinates.
    QPoint atStrip(QPoint p) const { return at(p + QPoint(1, 1)); }
    // The search returns null if no such label exists, so tests that rely on it check it first.
    QLabel *caption() const { return xp->findChild<QLabel *>(QStringLiteral("Label1")); }
    // In the strip's pixels: the caption's centre, and a point of the strip beside it.
    QPoint onCaption() const { return caption()->geometry().center(); }
    // Twenty pixels past the label's last column at the same height. The caption must be short
    // enough for that to fall within the strip's 163 columns.
    QPoint besideCaption() const { return {caption()->geometry().right() + 20, onCaption().y()}; }
};

// The four signal arguments in the order they are emitted: button, modifier mask and position in
// the strip.
struct Event {
    short button, shift;
    float x, y;
};

Event eventOf(const QSignalSpy &spy, int i = 0)
{
    // The index must be below spy.count(), so callers check the count or wait for a signal first.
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
    void shouldRaiseNothingFromTheCaption_data();
    void shouldRaiseNothingFromTheCaption();
    void shouldKeepReportingAStripPressOverTheCaption();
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

    // Container point (1, 1) is the strip's first pixel, hence the expected position of (0, 0).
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

// Buttons map to 1 for left, 2 for right and 4 for middle. Modifiers add up as bits: Shift 1, Ctrl
// 2 and Alt 4, so the three together give 7.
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

    // Less the strip's offset of one pixel, (150, 20) is reported as (149, 19).
    QTest::mousePress(host.handle(), qtButton, modifiers, host.at({150, 20}));
    QTest::mouseRelease(host.handle(), qtButton, modifiers, host.at({150, 20}));

    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 1);
    // A release reports the button that was let go, not the buttons still held, so press and
    // release must carry the same values.
    for (const Event &e : {eventOf(down), eventOf(up)}) {
        QCOMPARE(e.button, button);
        QCOMPARE(e.shift, shift);
        QCOMPARE(e.x, 149.0f);
        QCOMPARE(e.y, 19.0f);
    }
}

void XPContainerMouseTest::shouldRaiseNothingFromTheCaption_data()
{
    // Each step: 'm'ove, 'p'ress, 'r'elease or 'd'ouble click, at the
    // caption's centre ('c') or on the strip beside the caption ('s').
    QTest::addColumn<QString>("steps");
    // Used by the press, release and double-click steps; a plain hover ignores it.
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("click") << "pc rc" << Qt::LeftButton;
    QTest::newRow("right click") << "pc rc" << Qt::RightButton;
    QTest::newRow("hover") << "mc" << Qt::LeftButton;
    QTest::newRow("released over the strip") << "pc rs" << Qt::LeftButton;
    QTest::newRow("dragged over the strip") << "pc ms rs" << Qt::LeftButton;
    QTest::newRow("double click") << "dc" << Qt::LeftButton;
}

void XPContainerMouseTest::shouldRaiseNothingFromTheCaption()
{
    QFETCH(QString, steps);
    QFETCH(Qt::MouseButton, button);
    Host host;
    // Without a visible caption the steps would land on the bare strip and the test would check
    // something else.
    QVERIFY(host.caption() && host.caption()->isVisible());
    const QPoint caption = host.onCaption();
    const QPoint strip = host.besideCaption();
    QSignalSpy down(host.xp, &XPContainer::MouseDown);
    QSignalSpy up(host.xp, &XPContainer::MouseUp);
    QSignalSpy move(host.xp, &XPContainer::MouseMove);
    // The pointer comes from outside, over the strip beside the caption.
    QTest::mouseMove(host.handle(), QPoint(5, 5));
    QTest::mouseMove(host.handle(), host.atStrip(strip));
    // Shows that the strip reports moves with no button held, so the zero counts below come from
    // the caption and not from lost input.
    QTRY_VERIFY(move.count() >= 1);
    move.clear();

    // A step is two characters: the first picks the action, the second the place. "pc ms rs"
    // presses on the caption, moves over the strip and releases there.
    for (const QString &step : steps.split(u' ')) {
        const QPoint at = host.atStrip(step.at(1) == u'c' ? caption : strip);
        switch (step.at(0).unicode()) {
        case 'm': QTest::mouseMove(host.handle(), at); break;
        case 'p': QTest::mousePress(host.handle(), button, {}, at); break;
        case 'r': QTest::mouseRelease(host.handle(), button, {}, at); break;
        case 'd': QTest::mouseDClick(host.handle(), button, {}, at); break;
        }
        // Gives the event loop time to deliver this step before the next, and before the counts
        // are read.
        QTest::qWait(10);
    }

    QCOMPARE(down.count(), 0);
    QCOMPARE(up.count(), 0);
    QCOMPARE(move.count(), 0);

    // The strip beside the caption still reports.
    QTest::mouseClick(host.handle(), Qt::LeftButton, {}, host.atStrip(strip));
    // Exactly one of each: after a press on the caption the strip must work again, and nothing
    // held back earlier may turn up now.
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 1);
    QCOMPARE(eventOf(down).x, float(strip.x()));
}

// The reverse of the caption test. Qt sends moves and the release to the widget that took the
// press, so a drag that starts on the strip goes on reporting while the pointer is over the
// caption.
void XPContainerMouseTest::shouldKeepReportingAStripPressOverTheCaption()
{
    Host host;
    QVERIFY(host.caption());
    const QPoint caption = host.onCaption();
    const QPoint strip = host.besideCaption();
    QSignalSpy down(host.xp, &XPContainer::MouseDown);
    QSignalSpy up(host.xp, &XPContainer::MouseUp);
    QSignalSpy move(host.xp, &XPContainer::MouseMove);

    QTest::mousePress(host.handle(), Qt::LeftButton, {}, host.atStrip(strip));
    // Drops moves recorded so far, so those counted next belong to the drag.
    move.clear();
    QTest::mouseMove(host.handle(), host.atStrip(caption));
    QTRY_VERIFY(move.count() >= 1);
    QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, host.atStrip(caption));

    QCOMPARE(down.count(), 1);
    // One movement may give several signals; the last one holds the final position.
    const Event last = eventOf(move, move.count() - 1);
    QCOMPARE(last.button, short(1));
    QCOMPARE(last.x, float(caption.x()));
    QCOMPARE(last.y, float(caption.y()));
    QCOMPARE(up.count(), 1);
    QCOMPARE(eventOf(up).x, float(caption.x()));
    QCOMPARE(eventOf(up).y, float(caption.y()));
}

void XPContainerMouseTest::shouldRaiseMouseMoveWithHeldButtons()
{
    Host host;
    QSignalSpy move(host.xp, &XPContainer::MouseMove);

    QTest::mouseMove(host.handle(), host.at({100, 10}));
    QTRY_VERIFY(move.count() >= 1);
    Event e = eventOf(move, move.count() - 1);
    // Moves report the buttons held, so 0 is expected before the press and 1 during the drag
    // further down.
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
    // Ends the drag, so no button is still down when the next test starts.
    QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, host.at({110, 12}));
}

void XPContainerMouseTest::shouldRaiseNothingFromBodyOrOutline_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("body") << QPoint(80, 60);
    QTest::newRow("first body row") << QPoint(80, 24);
    QTest::newRow("outline corner") << QPoint(0, 0);
    // For a width of 165, column 164 is the outline, one past the strip's last column at 163.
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
    // The counts should stay at zero, so there is nothing to wait for except time in which a late
    // signal could arrive.
    QTest::qWait(20);

    QCOMPARE(down.count(), 0);
    QCOMPARE(up.count(), 0);
    QCOMPARE(move.count(), 0);
}

void XPContainerMouseTest::shouldRaiseNothingInStyleOne()
{
    Host host;
    // Style 1 hides the strip. Both points used below lie where the strip would be in style 0.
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

    // QTest sends press, release, double-click press and release. Qt delivers the second press as
    // a double-click event, which must not raise MouseDown, while both releases raise MouseUp.
    QTest::mouseDClick(host.handle(), Qt::LeftButton, {}, host.at({120, 12}));

    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 2);
}

ALARM_TEST_MAIN(XPContainerMouseTest)
#include "tst_xpcontainer_mouse.moc"
