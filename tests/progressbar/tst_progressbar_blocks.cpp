/*
 * Tests how the progress bar draws its row of blocks as the value rises, falls, repeats or meets
 * an empty range. A test sets values on a HostedBar, turns the grabbed picture into one mark per
 * column with columns() and compares it with marks() built from the expected spans. Blocks start
 * at x = 4, stand 10 px apart and are 8 px wide; one is drawn once the value's bound in pixels is
 * past its left edge. The bar draws over what is there, so results depend on the values set
 * before, and drawingState() and drawCallCount() show what the picture cannot.
 */
#include "BarShot.h"

#include "support/DialogScript.h"
#include "support/TestMain.h"

#include "platform/hosting/PropertyBag.h"

#include <QTest>

// Lets QtTest carry a vector of Span in a data column, for which Qt's meta-type system has to know
// the type.
Q_DECLARE_METATYPE(std::vector<Span>)

class tst_ProgressBarBlocks : public QObject {
    Q_OBJECT
private slots:
    void shouldCompleteRowAtMax_data();
    void shouldCompleteRowAtMax();
    void shouldDrawEachBlockFirstFiveUnitsPastItsPosition();
    void shouldDrawBlocksWhoseLeftEdgeLiesBelowTheBound_data();
    void shouldDrawBlocksWhoseLeftEdgeLiesBelowTheBound();
    void shouldClearAndRedrawWhenValueFalls();
    void shouldDrawNothingNewOnRepeatedValue();
    void shouldPaintOnlyTheLastBlockAgainWhenFullBarRepeatsMax();
    void shouldLeaveEmptyFrameAtMin();
    void shouldLoseRiseBelowThresholdWhenMaxIsNot100();
    void shouldStepThresholdByComparingMaxItselfWith100_data();
    void shouldStepThresholdByComparingMaxItselfWith100();
    void shouldCloseNarrowBars_data();
    void shouldCloseNarrowBars();
    void shouldDrawNothingWhenRangeIsEmpty();
    void shouldScaleFromMinToMax();
    void shouldDrawNewBlocksInTheNewLookOnly();
    void shouldDrawNextStepInTheNewModeOverWhatIsThere();
};

void tst_ProgressBarBlocks::shouldCompleteRowAtMax_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lastRegularX");
    QTest::addColumn<int>("lastX");
    QTest::addColumn<int>("lastWidth");
    // The last block fills what is left up to 3 px before the right edge: 100 - 3 - 94 = 3 px
    // here, 7 px for a width of 104.
    QTest::newRow("100") << 100 << 84 << 94 << 3;
    QTest::newRow("104") << 104 << 84 << 94 << 7;
    // 105 - 3 - 94 = 8 leaves room for a regular block at 94, so the next position is 104 and the
    // remainder 105 - 3 - 104 = -2: nothing more is drawn, yet the bar counts as full.
    QTest::newRow("105: no last block") << 105 << 94 << 104 << 0;
    QTest::newRow("107: no last block, 102 and 103 empty") << 107 << 94 << 104 << 0;
    QTest::newRow("108") << 108 << 94 << 104 << 1;
    QTest::newRow("150") << 150 << 134 << 144 << 3;
}

void tst_ProgressBarBlocks::shouldCompleteRowAtMax()
{
    QFETCH(int, width);
    QFETCH(int, lastRegularX);
    QFETCH(int, lastX);
    QFETCH(int, lastWidth);
    HostedBar host(width);
    host->setValue(100);

    std::vector<Span> spans = regularBlocks(lastRegularX);
    spans.push_back({lastX, lastWidth, 'B'});
    const QImage shot = host.shot();
    QCOMPARE(columns(shot, host.empty(), lookKinds(host.bar())), marks(width, spans));
    QVERIFY(outerRowsIntact(shot, host.empty()));
    QCOMPARE(host->drawingState().BarFull, 1);
    QCOMPARE(host->drawingState().NextBlockX, lastX);
    QCOMPARE(host->drawingState().Remainder, float(width - 3 - lastX));
}

void tst_ProgressBarBlocks::shouldDrawEachBlockFirstFiveUnitsPastItsPosition()
{
    HostedBar host(100);
    QMap<int, int> firstDrawnAt; // block x -> value
    QString previous = marks(100, {});
    for (int value = 1; value <= 100; ++value) {
        host->setValue(value);
        const QString now = columns(host);
        // Looks at the left column of each block only. insert() overwrites, so a block cleared and
        // drawn again later would show a larger value and fail.
        for (int x = 4; x <= 94; x += 10)
            if (now[x] == QLatin1Char('B') && previous[x] != QLatin1Char('B'))
                firstDrawnAt.insert(x, value);
        previous = now;
    }
    // value(x) gives 0 for a block that never appeared, which fails as well. The short last block
    // at 94 follows the same rule and appears at 95.
    for (int x = 4; x <= 94; x += 10)
        QCOMPARE(firstDrawnAt.value(x), x + 1);
    std::vector<Span> row = regularBlocks(84);
    row.push_back({94, 3, 'B'});
    QCOMPARE(previous, marks(100, row));
}

void tst_ProgressBarBlocks::shouldDrawBlocksWhoseLeftEdgeLiesBelowTheBound_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<std::vector<Span>>("blocks");
    // With 100 units on 100 px the bound equals the value. 4 is not past the left edge at x = 4,
    // so nothing is drawn yet.
    QTest::newRow("4: none") << 4 << std::vector<Span>{};
    QTest::newRow("5: first block") << 5 << regularBlocks(4);
    QTest::newRow("41: four, the last covering 34 to 41") << 41 << regularBlocks(34);
    // The bound decides only whether a block starts, not where it ends: at 45 the block at 44 is
    // drawn whole, up to x = 51.
    QTest::newRow("45: five") << 45 << regularBlocks(44);
    QTest::newRow("94: nine") << 94 << regularBlocks(84);
}

void tst_ProgressBarBlocks::shouldDrawBlocksWhoseLeftEdgeLiesBelowTheBound()
{
    QFETCH(int, value);
    QFETCH(std::vector<Span>, blocks);
    HostedBar host(100);
    host->setValue(value);
    QCOMPARE(columns(host), marks(100, blocks));
    QCOMPARE(host->drawingState().BarFull, 0);
}

void tst_ProgressBarBlocks::shouldClearAndRedrawWhenValueFalls()
{
    HostedBar host(100);
    host->setValue(100);
    QCOMPARE(host->drawingState().BarFull, 1);
    // Drawing over the row cannot shorten it, so it is cleared and built again from x = 4: 54 is
    // below 60 and drawn, 64 is next. BarFull has to drop with it.
    host->setValue(60);
    QCOMPARE(columns(host), marks(100, regularBlocks(54)));
    QCOMPARE(host->drawingState().BarFull, 0);
    QCOMPARE(host->drawingState().LastValue, 60);
    QCOMPARE(host->drawingState().NextBlockX, 64);
}

void tst_ProgressBarBlocks::shouldDrawNothingNewOnRepeatedValue()
{
    HostedBar host(100);
    host->setValue(30);
    const QImage once = host.shot();
    const int copies = host->drawCallCount();
    QCOMPARE(columns(host), marks(100, regularBlocks(24)));
    host->setValue(30);
    host->setValue(30);
    // The count is checked besides the picture, since painting the same blocks again would leave
    // the picture unchanged.
    QCOMPARE(host->drawCallCount(), copies);
    QCOMPARE(host.shot(), once);
}

void tst_ProgressBarBlocks::shouldPaintOnlyTheLastBlockAgainWhenFullBarRepeatsMax()
{
    HostedBar host(100);
    host->setValue(100);
    const QImage full = host.shot();
    const int copies = host->drawCallCount();
    host->setValue(100);
    QCOMPARE(host.shot(), full);
    // The position stayed at 94 when the row closed, so the repeat copies that last block once
    // more onto the same place.
    QCOMPARE(host->drawCallCount(), copies + 1);
    QCOMPARE(host->drawingState().BarFull, 1);
}

void tst_ProgressBarBlocks::shouldLeaveEmptyFrameAtMin()
{
    HostedBar host(100);
    host->setValue(50);
    QVERIFY(host.shot() != host.empty());
    host->setValue(0);
    QCOMPARE(host.shot(), host.empty());
    QCOMPARE(host->drawingState().NextBlockX, 4);
}

void tst_ProgressBarBlocks::shouldLoseRiseBelowThresholdWhenMaxIsNot100()
{
    HostedBar host(200);
    host->setMax(1000);
    host->setValue(0);
    // Setting the value 0 raises the threshold by a hundredth of the range, 1000 / 100 = 10.
    QCOMPARE(host->drawingState().DrawThreshold, 10.0);

    const int copies = host->drawCallCount();
    // A rise of 5 is below the threshold of 10, so nothing is drawn, but LastValue moves to 5 all
    // the same.
    host->setValue(5);
    QCOMPARE(host->drawCallCount(), copies);
    QCOMPARE(host.shot(), host.empty());
    QCOMPARE(host->drawingState().LastValue, 5);
    QCOMPARE(host->drawingState().ShownUnits, qint64(0));

    host->setValue(500);
    // The rise is counted from LastValue: 500 - 5 = 495. On 200 px that is 99 px against 100 px
    // for 500, and both end with the block at 94, so only ShownUnits shows the loss.
    QCOMPARE(host->drawingState().ShownUnits, qint64(495));
    QCOMPARE(host->drawingState().DrawThreshold, 10.0);
    QCOMPARE(columns(host), marks(200, regularBlocks(94)));
}

void tst_ProgressBarBlocks::shouldStepThresholdByComparingMaxItselfWith100_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<double>("threshold");
    // Each of the two calls adds 80 / 100 = 0.8, since max is 100.
    QTest::newRow("max 100, range 80: steps a hundredth of the range") << 20 << 100 << QList<int>{20, 30} << 1.6;
    // The range is 100 but max is not, so nothing is added. Standing at the minimum, 50, does not
    // help; it takes the value 0, as in the next row.
    QTest::newRow("max 150, range 100: no step above 0") << 50 << 150 << QList<int>{50, 60, 60} << 0.0;
    QTest::newRow("max 50 at value 0 steps, above 0 not") << 0 << 50 << QList<int>{0, 10} << 0.5;
}

void tst_ProgressBarBlocks::shouldStepThresholdByComparingMaxItselfWith100()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QList<int>, values);
    QFETCH(double, threshold);
    HostedBar host(100);
    host->setMax(max);
    host->setMin(min);
    for (int value : values)
        host->setValue(value);
    QCOMPARE(host->drawingState().DrawThreshold, threshold);
}

void tst_ProgressBarBlocks::shouldCloseNarrowBars_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("value");
    QTest::addColumn<std::vector<Span>>("blocks");
    QTest::addColumn<int>("full");
    QTest::newRow("10 at 40: bound 4 not past x = 4") << 10 << 40 << std::vector<Span>{} << 0;
    // 41 on 10 px gives a bound of 4.1, just past x = 4, so the bound must not be cut to whole
    // pixels. The block gets 10 - 3 - 4 = 3 px.
    QTest::newRow("10 at 41: 3-px last block") << 10 << 41 << std::vector<Span>{{4, 3, 'B'}} << 1;
    QTest::newRow("10 at 100") << 10 << 100 << std::vector<Span>{{4, 3, 'B'}} << 1;
    // 7 - 3 - 4 = 0 px are left, so the row closes without a block.
    QTest::newRow("7 at 100: no room, still full") << 7 << 100 << std::vector<Span>{} << 1;
}

void tst_ProgressBarBlocks::shouldCloseNarrowBars()
{
    QFETCH(int, width);
    QFETCH(int, value);
    QFETCH(std::vector<Span>, blocks);
    QFETCH(int, full);
    HostedBar host(width);
    host->setValue(value);
    QCOMPARE(columns(host), marks(width, blocks));
    QCOMPARE(host->drawingState().BarFull, full);
    QCOMPARE(host->drawingState().NextBlockX, 4);
}

void tst_ProgressBarBlocks::shouldDrawNothingWhenRangeIsEmpty()
{
    HostedBar host(100);
    host->setValue(50);
    host->setMax(50);
    // Min and Max are now both 50, leaving no range to scale by. Setting 50 again must then clear
    // the blocks drawn before.
    host->setMin(50);
    host->setValue(50);
    QCOMPARE(host.shot(), host.empty());
    QCOMPARE(host->drawingState().BarFull, 0);
    QCOMPARE(host->drawingState().NextBlockX, 4);

    hosting::PropertyBag bag;
    // 0 differs from the default of 100, so the bag keeps it and ReadProperties finds a Max of 0.
    bag.write(QStringLiteral("Max"), 0, 100);
    host->ReadProperties(bag);
    const int copies = host->drawCallCount();
    host->setValue(0);
    QCOMPARE(host->drawCallCount(), copies + 9); // the empty frame, nothing more
    QCOMPARE(host.shot(), host.empty());
}

void tst_ProgressBarBlocks::shouldScaleFromMinToMax()
{
    // Range 20 to 70 on 100 px: 2 px a unit, so Value 40 reaches x = 40.
    HostedBar host(100);
    host->setMin(20);
    host->setMax(70);
    host->setValue(20);
    host->setValue(40);
    QCOMPARE(columns(host), marks(100, regularBlocks(34)));
    // All 50 units give a bound of 100 px, so the row closes just as it does for 0 to 100.
    host->setValue(70);
    std::vector<Span> row = regularBlocks(84);
    row.push_back({94, 3, 'B'});
    QCOMPARE(columns(host), marks(100, row));
}

void tst_ProgressBarBlocks::shouldDrawNewBlocksInTheNewLookOnly()
{
    HostedBar host(100);
    host->setValue(30);
    // Taken before the look changes, so that M stands for the block picture in use now and G,
    // added later, for the new one.
    const std::vector<Kind> master = lookKinds(host.bar(), 'p', 'm', 'M');
    const int copies = host->drawCallCount();

    host->setProgressLook(3);
    QCOMPARE(host->drawCallCount(), copies);
    host->setValue(50);
    std::vector<Kind> both = master;
    both.push_back({host->pc(2), 'G'});
    QCOMPARE(columns(host.shot(), host.empty(), both),
             marks(100, {{4, 8, 'M'}, {14, 8, 'M'}, {24, 8, 'M'}, {34, 8, 'G'}, {44, 8, 'G'}}));

    // A look number without a skin keeps the pictures in use.
    host->setProgressLook(8);
    host->setValue(60);
    QCOMPARE(columns(host.shot(), host.empty(), both).mid(54, 8), QStringLiteral("GGGGGGGG"));
}

void tst_ProgressBarBlocks::shouldDrawNextStepInTheNewModeOverWhatIsThere()
{
    HostedBar host(100);
    host->setValue(30);
    host->setStyle(1);
    host->setValue(31);
    std::vector<Span> spans = regularBlocks(24);
    // Style 1 lays slices of 4 px, 5 px apart, over the blocks already there. Later spans win in
    // marks(): column 8 keeps the B of the first block, while column 12, a gap before, turns to m.
    spans.insert(spans.end(), {{4, 4, 'p'}, {9, 4, 'm'}, {14, 4, 'B'}});
    QCOMPARE(columns(host), marks(100, spans));

    // Back in block mode the row goes on from where it stopped.
    host->setStyle(0);
    host->setValue(45);
    // 34 and 44 are both below 45. The slices stay in the picture and did not move the position of
    // the next block.
    spans.insert(spans.end(), {{34, 8, 'B'}, {44, 8, 'B'}});
    QCOMPARE(columns(host), marks(100, spans));
}

ALARM_TEST_MAIN(tst_ProgressBarBlocks)
#include "tst_progressbar_blocks.moc"
