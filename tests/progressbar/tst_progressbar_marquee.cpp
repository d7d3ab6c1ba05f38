/*
 * Checks the moving group that style 1 draws. Each setValue below the maximum is one step: it
 * draws up to three slices at MarqueeState, erases behind them and moves on by 5 px, or wraps so
 * that the next step starts at 2. The tests turn the picture into column marks with columns and
 * compare them with marks built from group, and they count draw calls to catch extra or missing
 * erasing. Positions depend on the number of earlier steps, so each test starts from a new bar.
 */
#include "BarShot.h"

#include "support/TestMain.h"

#include <QRegularExpression>
#include <QTest>

Q_DECLARE_METATYPE(std::vector<Span>)

namespace {

// The group of a marquee step at p: pale, medium and block slices, 4 px each.
std::vector<Span> group(int p, bool pale = true, bool medium = true, bool block = true)
{
    // Slices are 4 px wide and start 5 px apart, so a step of 5 puts each slice where the one
    // ahead of it stood. Group 4 covers 4 to 7, 9 to 12 and 14 to 17.
    std::vector<Span> spans;
    if (pale)
        spans.push_back({p, 4, 'p'});
    if (medium)
        spans.push_back({p + 5, 4, 'm'});
    if (block)
        spans.push_back({p + 10, 4, 'B'});
    return spans;
}

void stepMarquee(HostedBar &host, int steps)
{
    // The value itself does not matter as long as it lies between the minimum and the maximum; the
    // number of calls moves the group.
    for (int i = 0; i < steps; ++i)
        host->setValue(10);
}

} // namespace

class tst_ProgressBarMarquee : public QObject {
    Q_OBJECT
private slots:
    void init();
    void shouldMoveGroupAndWrap_data();
    void shouldMoveGroupAndWrap();
    void shouldRestartAtTwoAfterWrap();
    void shouldMoveOnRepeatedValue();
    void shouldClearBarWhenValueReachesMax();
    void shouldDrawLeadingSliceOnlyWhereItHasRoom_data();
    void shouldDrawLeadingSliceOnlyWhereItHasRoom();
    void shouldBlinkTrailingSliceOnNarrowBar();
    void shouldWrapBeforePositionsLeaveSixteenBits();
};

void tst_ProgressBarMarquee::init()
{
    // Set in init, which runs before each test function and data row, so a warning starting with
    // Xp_ProgressBar fails whichever test caused it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^Xp_ProgressBar")));
}

void tst_ProgressBarMarquee::shouldMoveGroupAndWrap_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("p");
    QTest::addColumn<std::vector<Span>>("spans");
    QTest::addColumn<int>("copies");

    // Step n draws at p = 4 + 5 * (n - 1). The first step has nothing behind it to erase, so it
    // takes three draw calls.
    QTest::newRow("100: first group at 4") << 100 << 1 << 4 << group(4) << 3;
    // One erase behind the group plus three slices make four calls.
    QTest::newRow("100: p 9 erases behind") << 100 << 2 << 9 << group(9) << 4;
    QTest::newRow("100: leading slice last drawn at p 79") << 100 << 16 << 79 << group(79) << 4;
    // The block slice would start at 94 and run to 97, into the border that begins at 97, so it is
    // left out: one erase and two slices.
    QTest::newRow("100: p 84 has no leading slice") << 100 << 17 << 84 << group(84, true, true, false) << 3;
    QTest::newRow("100: middle slice last drawn at p 89, over the border")
        << 100 << 18 << 89 << group(89, true, true, false) << 3;
    // One erase and the pale slice. This slice also runs over column 97, which is why the wrap
    // leaves that column white.
    QTest::newRow("100: trailing slice alone at p 94") << 100 << 19 << 94 << group(94, true, false, false) << 2;
    QTest::newRow("100: wrap at p 99 leaves border column white")
        << 100 << 20 << 99 << std::vector<Span>{{97, 1, 'W'}} << 1;
    // Here the interior reaches x = 99, so the wrap makes a second erase there. At width 100
    // position 99 is already in the border and one erase is enough.
    QTest::newRow("103: wrap at p 99 also erases x 99")
        << 103 << 20 << 99 << std::vector<Span>{} << 2;
    QTest::newRow("103: middle slice still drawn at p 89")
        << 103 << 18 << 89 << group(89, true, true, false) << 3;
    QTest::newRow("103: trailing slice alone at p 94") << 103 << 19 << 94 << group(94, true, false, false) << 2;
}

void tst_ProgressBarMarquee::shouldMoveGroupAndWrap()
{
    QFETCH(int, width);
    QFETCH(int, steps);
    QFETCH(int, p);
    QFETCH(std::vector<Span>, spans);
    QFETCH(int, copies);
    HostedBar host(width);
    host->setStyle(1);
    // Stops one step short, so that the draw calls of the final step can be counted alone.
    stepMarquee(host, steps - 1);
    QCOMPARE(host->drawingState().MarqueeState, p);
    const int before = host->drawCallCount();
    host->setValue(10);
    // MarqueeX moves on with the group but stays at p on a wrap: at width 100, p = 94 gives 99 and
    // p = 99 also gives 99.
    QCOMPARE(host->drawingState().MarqueeX, qint16(p + 5 < width ? p + 5 : p));
    QCOMPARE(host->drawCallCount() - before, copies);
    const QImage shot = host.shot();
    QCOMPARE(columns(shot, host.empty(), lookKinds(host.bar())), marks(width, spans));
    QVERIFY(outerRowsIntact(shot, host.empty()));
}

void tst_ProgressBarMarquee::shouldRestartAtTwoAfterWrap()
{
    HostedBar host(100);
    host->setStyle(1);
    stepMarquee(host, 20);
    QCOMPARE(host->drawingState().MarqueeState, 2);
    QCOMPARE(host->drawingState().MarqueeX, qint16(99));

    host->setValue(10);
    std::vector<Span> spans = group(2);
    // Left over from the wrap: erasing the last pale slice whitened the right border's inner
    // column, and nothing repaints the frame.
    spans.push_back({97, 1, 'W'});
    QCOMPARE(columns(host), marks(100, spans)); // the trailing slice covers the left border's inner column

    host->setValue(10);
    spans = group(7);
    // Moving on from 2 erases 2 to 5, so the left border's inner column turns white as well.
    spans.insert(spans.end(), {{2, 1, 'W'}, {97, 1, 'W'}});
    QCOMPARE(columns(host), marks(100, spans));
    QCOMPARE(host->drawingState().MarqueeState, 12);
}

void tst_ProgressBarMarquee::shouldMoveOnRepeatedValue()
{
    HostedBar host(100);
    host->setStyle(1);
    host->setValue(50);
    host->setValue(50);
    host->setValue(20);
    // Three steps at 4, 9 and 14, although the value repeats once and then drops: each set moves
    // the group.
    QCOMPARE(host->drawingState().MarqueeState, 19);
    QCOMPARE(columns(host), marks(100, group(14)));
}

void tst_ProgressBarMarquee::shouldClearBarWhenValueReachesMax()
{
    HostedBar host(100);
    host->setStyle(1);
    stepMarquee(host, 7);
    QVERIFY(host.shot() != host.empty());
    host->setValue(100);
    QCOMPARE(host.shot(), host.empty());
    // Reaching the maximum restarts the group at 4, as a resize does, not at 2 as a wrap does.
    QCOMPARE(host->drawingState().MarqueeState, 4);
    host->setValue(99);
    QCOMPARE(columns(host), marks(100, group(4)));
}

void tst_ProgressBarMarquee::shouldDrawLeadingSliceOnlyWhereItHasRoom_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("positions");
    // These rows agree with the block slice needing p + 20 < width: p = 2 needs at least 23 px and
    // p = 4 at least 25.
    QTest::newRow("22: never") << 22 << QList<int>{};
    QTest::newRow("23: only at 2 after a wrap") << 23 << QList<int>{2, 2};
    QTest::newRow("24: only at 2 after a wrap") << 24 << QList<int>{2, 2};
    QTest::newRow("25: at 4 too") << 25 << QList<int>{4, 2, 2};
}

void tst_ProgressBarMarquee::shouldDrawLeadingSliceOnlyWhereItHasRoom()
{
    QFETCH(int, width);
    QFETCH(QList<int>, positions);
    HostedBar host(width);
    host->setStyle(1);
    QList<int> drawnAt;
    int wraps = 0;
    // Three wraps cover the first run, which starts at 4, and two runs that start at 2.
    while (wraps < 3) {
        // Read before the step, because setValue draws at this position and then changes it.
        const int p = host->drawingState().MarqueeState;
        host->setValue(10);
        if (columns(host).contains(QLatin1Char('B')))
            drawnAt.append(p);
        if (host->drawingState().MarqueeState == 2)
            ++wraps;
    }
    QCOMPARE(drawnAt, positions);
}

void tst_ProgressBarMarquee::shouldBlinkTrailingSliceOnNarrowBar()
{
    HostedBar host(8);
    host->setStyle(1);
    int before = host->drawCallCount();
    host->setValue(10); // erases 1 px at x = 4, already white, and wraps
    QCOMPARE(host->drawCallCount() - before, 1);
    QCOMPARE(host.shot(), host.empty());
    QCOMPARE(host->drawingState().MarqueeState, 2);

    for (int round = 0; round < 2; ++round) {
        host->setValue(10);
        // At width 8 the interior is only x = 3 and 4, so the pale slice at 2 to 5 covers the
        // inner column of both borders.
        QCOMPARE(columns(host), marks(8, {{2, 4, 'p'}}));
        QCOMPARE(host->drawingState().MarqueeState, 7);
        host->setValue(10);
        // The next position, 7, has no room, so this step only erases. Both border columns stay
        // white, and the group starts at 2 again.
        QCOMPARE(columns(host), marks(8, {{2, 1, 'W'}, {5, 1, 'W'}}));
        QCOMPARE(host->drawingState().MarqueeState, 2);
    }
}

void tst_ProgressBarMarquee::shouldWrapBeforePositionsLeaveSixteenBits()
{
    Xp_ProgressBar bar;
    bar.resize(33000, 20);
    // Called by hand because a widget that is not shown gets no resize event yet.
    bar.Resize();
    bar.setStyle(1);
    // 4, 9, ... 32744: every group position fits in 16 bits.
    while (bar.drawingState().MarqueeState != 32749)
        bar.setValue(10);
    QCOMPARE(bar.drawingState().MarqueeX, qint16(32749));
    const QImage before = bar.surface();
    // The last group stood at 32744, so its block slice starts at 32744 + 10 = 32754.
    QCOMPARE(rgbAt(before, 32754, 3), rgbAt(bar.pc(2), 0, 0));

    bar.setValue(10);
    // Position 32749 would still fit a bar of 33000 px, so it is the 16-bit limit of 32767 that
    // forces this wrap.
    QCOMPARE(bar.drawingState().MarqueeState, 2);
    QCOMPARE(bar.drawingState().MarqueeX, qint16(32749));
    const QImage after = bar.surface();
    // 32996 is the last interior column, so the range covers what is left of the last group and
    // the rest of the bar.
    for (int x = 32700; x < 32997; ++x)
        QCOMPARE(rgbAt(after, x, 10), rgb(255, 255, 255));

    bar.setValue(10);
    QCOMPARE(bar.drawingState().MarqueeState, 7);
    QCOMPARE(rgbAt(bar.surface(), 12, 3), rgbAt(bar.pc(2), 0, 0));
}

ALARM_TEST_MAIN(tst_ProgressBarMarquee)
#include "tst_progressbar_marquee.moc"
