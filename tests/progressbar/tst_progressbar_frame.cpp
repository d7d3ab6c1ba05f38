/*
 * Checks the empty frame that Xp_ProgressBar paints and the drawing state that a resize restarts.
 * framePixel works out expected pixels from small colour tables, and the stretch test compares
 * whole images with it, while the 100 x 20 test pins single pixels by hand. Other tests set a
 * value, resize the bar or hide its window, then read drawingState, drawCallCount and the picture.
 * HostedBar supplies a bar that is already drawn at its size, so the tests about the time before
 * the first resize create a bare Xp_ProgressBar instead.
 */
#include "BarShot.h"

#include "support/TestMain.h"

#include <QTest>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Dark = qRgb(107, 105, 107);
const QRgb Mid = qRgb(189, 190, 189);
const QRgb Light = qRgb(239, 239, 239);
const QRgb Soft = qRgb(173, 170, 165);
const QRgb Deep = qRgb(115, 117, 115);
const QRgb Corner = qRgb(123, 125, 123);

// Indexed [row][column], with columns counted inwards from the bar's outer side edge, so one table
// serves the left corner and its mirrored right twin.
const QRgb TopLeft[3][3] = {{White, Soft, Corner}, {Soft, Deep, Mid}, {Corner, Mid, Mid}};
const QRgb BottomLeft[3][3] = {{Corner, Mid, Light}, {Soft, Deep, Light}, {White, Soft, Corner}};
// Outside in: the top edge's rows, the bottom edge's rows and the left edge's columns.
const QRgb TopRows[3] = {Dark, Mid, Light};
const QRgb BottomRows[3] = {Light, Light, Dark};
const QRgb SideColumns[3] = {Dark, Mid, Light};

// The empty bar at w x h as the frame's pieces make it, pixel by pixel.
QRgb framePixel(int w, int h, int x, int y)
{
    // The bands are 3 px deep on each side. Below 6 px they would overlap, so the data rows start
    // at 7 x 7.
    const bool left = x < 3, right = x >= w - 3, top = y < 3, bottom = y >= h - 3;
    // Distance from the nearer side edge, which mirrors the right side. At w = 100, x = 97 gives 2
    // and x = 99 gives 0.
    const int cx = left ? x : w - 1 - x;
    // Corners are decided before edges because a corner pixel also satisfies the plain top, bottom
    // or side test further down.
    if ((left || right) && top)
        return TopLeft[y][cx];
    if ((left || right) && bottom)
        return BottomLeft[y - (h - 3)][cx];
    if (top)
        return TopRows[y];
    if (bottom)
        return BottomRows[y - (h - 3)];
    if (left || right)
        return SideColumns[cx];
    return White;
}

} // namespace

class tst_ProgressBarFrame : public QObject {
    Q_OBJECT
private slots:
    void shouldDrawRoundedFrameStretchedToTheBar_data();
    void shouldDrawRoundedFrameStretchedToTheBar();
    void shouldPlaceCornersAndEdgesAt100By20();
    void shouldStartDrawingStateAtResize();
    void shouldResetUnitsFromValueAboveMin_data();
    void shouldResetUnitsFromValueAboveMin();
    void shouldLeaveOnlyEmptyFrameAfterResizeOverBlocks();
    void shouldRestartMarqueeAtFourAfterResize();
    void shouldKeepDrawingWhenCoveredAndUncovered();
    void shouldDrawNothingBeforeFirstResize();
    void shouldClearToEmptyFrameOnValueAtMinBeforeFirstResize();
    void shouldDrawOnlyWholePiecesOnTinyBars();
};

void tst_ProgressBarFrame::shouldDrawRoundedFrameStretchedToTheBar_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("100x20") << 100 << 20;
    QTest::newRow("picture size 59x13") << 59 << 13;
    // 3 + 1 + 3: each edge and the interior still get one pixel, so all nine pieces are drawn.
    QTest::newRow("narrowest whole 7x7") << 7 << 7;
    QTest::newRow("tall 230x41") << 230 << 41;
}

void tst_ProgressBarFrame::shouldDrawRoundedFrameStretchedToTheBar()
{
    QFETCH(int, w);
    QFETCH(int, h);
    HostedBar host(w, h);
    const QImage shot = host.shot();
    QCOMPARE(shot.size(), QSize(w, h));
    // Compares by hand so that a failure names the pixel and both colours; QFAIL leaves the test
    // at the first mismatch.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rgbAt(shot, x, y) != framePixel(w, h, x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(rgbAt(shot, x, y), 8, 16)
                                     .arg(framePixel(w, h, x, y), 8, 16)));
    // Four corners, four edges and the interior take one draw call each.
    QCOMPARE(host->drawCallCount(), 9);
}

void tst_ProgressBarFrame::shouldPlaceCornersAndEdgesAt100By20()
{
    HostedBar host(100, 20);
    const QImage shot = host.shot();
    // Corners start at (0, 0), (97, 0), (97, 17) and (0, 17).
    QCOMPARE(rgbAt(shot, 0, 0), White);
    QCOMPARE(rgbAt(shot, 1, 1), Deep);
    QCOMPARE(rgbAt(shot, 99, 0), White);
    // The right corners are mirrored: their inner column is x = 97 and the white outermost pixel
    // is at x = 99.
    QCOMPARE(rgbAt(shot, 97, 0), Corner);
    QCOMPARE(rgbAt(shot, 98, 1), Deep);
    QCOMPARE(rgbAt(shot, 99, 17), Corner);
    QCOMPARE(rgbAt(shot, 98, 18), Deep);
    QCOMPARE(rgbAt(shot, 99, 19), White);
    QCOMPARE(rgbAt(shot, 0, 17), Corner);
    QCOMPARE(rgbAt(shot, 0, 19), White);
    // The top edge is 94 px wide, from x = 3 to 96.
    for (int x : {3, 50, 96}) {
        QCOMPARE(rgbAt(shot, x, 0), Dark);
        QCOMPARE(rgbAt(shot, x, 1), Mid);
        QCOMPARE(rgbAt(shot, x, 2), Light);
        QCOMPARE(rgbAt(shot, x, 17), Light);
        QCOMPARE(rgbAt(shot, x, 18), Light);
        QCOMPARE(rgbAt(shot, x, 19), Dark);
    }
    // Side edges and interior are 14 px high, from y = 3 to 16.
    for (int y : {3, 10, 16}) {
        QCOMPARE(rgbAt(shot, 0, y), Dark);
        QCOMPARE(rgbAt(shot, 2, y), Light);
        QCOMPARE(rgbAt(shot, 3, y), White);
        QCOMPARE(rgbAt(shot, 96, y), White);
        QCOMPARE(rgbAt(shot, 97, y), Light);
        QCOMPARE(rgbAt(shot, 99, y), Dark);
    }
}

void tst_ProgressBarFrame::shouldStartDrawingStateAtResize()
{
    HostedBar host(100, 20);
    const auto &s = host->drawingState();
    QCOMPARE(s.BarWidth, 100.0f);
    // The height leaves out the 3 px edges, 20 - 6 = 14, whereas BarWidth is the full 100.
    QCOMPARE(s.BarHeight, 14.0f);
    QCOMPARE(s.BlockWidth, 8.0f);
    QCOMPARE(s.BlockHeight, 10.0f);
    QCOMPARE(s.NextBlockX, 4);
    QCOMPARE(s.MarqueeState, 4);
    QCOMPARE(s.BarFull, 0);
    QCOMPARE(s.ValueStep, qint64(0));
}

void tst_ProgressBarFrame::shouldResetUnitsFromValueAboveMin_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("units");
    // Units count from the minimum: 50 - 20 = 30.
    QTest::newRow("min 20, value 50") << 20 << 50 << 30;
    QTest::newRow("min 0, value 50") << 0 << 50 << 50;
}

void tst_ProgressBarFrame::shouldResetUnitsFromValueAboveMin()
{
    QFETCH(int, min);
    QFETCH(int, value);
    QFETCH(int, units);
    HostedBar host(100, 20);
    host->setMin(min);
    host->setValue(value);
    // Called directly because the size has not changed. It must take over the current value
    // without drawing it, hence the empty picture checked at the end.
    host->Resize();
    const auto &s = host->drawingState();
    QCOMPARE(s.ShownUnits, qint64(units));
    QCOMPARE(s.DrawThreshold, double(units));
    QCOMPARE(s.LastValue, value);
    QCOMPARE(host.shot(), host.empty());
}

void tst_ProgressBarFrame::shouldLeaveOnlyEmptyFrameAfterResizeOverBlocks()
{
    HostedBar host(100, 20);
    host->setValue(70);
    QVERIFY(host.shot() != host.empty());
    host->resize(120, 20);
    // The reference picture comes from a second bar created at the new size.
    HostedBar fresh(120, 20);
    QCOMPARE(host.shot(), fresh.empty());
    QCOMPARE(host->drawingState().BarWidth, 120.0f);
    QCOMPARE(host->drawingState().NextBlockX, 4);
    QCOMPARE(host->drawingState().ShownUnits, qint64(70));
}

void tst_ProgressBarFrame::shouldRestartMarqueeAtFourAfterResize()
{
    HostedBar host(100, 20);
    host->setStyle(1);
    for (int i = 0; i < 5; ++i)
        host->setValue(10);
    // Five steps at 4, 9, 14, 19 and 24 leave 29 as the next position.
    QCOMPARE(host->drawingState().MarqueeState, 29);
    host->Resize();
    QCOMPARE(host.shot(), host.empty());
    QCOMPARE(host->drawingState().MarqueeState, 4);
    host->setValue(10);
    // Starting again at 4 puts the three slices at 4, 9 and 14, each 4 px wide.
    QCOMPARE(columns(host), marks(100, {{4, 4, 'p'}, {9, 4, 'm'}, {14, 4, 'B'}}));
}

void tst_ProgressBarFrame::shouldKeepDrawingWhenCoveredAndUncovered()
{
    HostedBar host(100, 20);
    host->setValue(45);
    const QImage drawn = host.shot();
    const int copies = host->drawCallCount();
    QVERIFY(drawn != host.empty());

    // Hiding, showing and repainting must show the stored surface again. An unchanged call count
    // proves that no piece was drawn anew.
    host.window().hide();
    host.window().show();
    host->repaint();
    QCOMPARE(host.shot(), drawn);
    QCOMPARE(host->surface(), drawn);
    QCOMPARE(host->drawCallCount(), copies);
}

void tst_ProgressBarFrame::shouldDrawNothingBeforeFirstResize()
{
    // No size has reached the bar's drawing code yet, so both the block style and the marquee
    // style must leave the surface null.
    Xp_ProgressBar bar;
    bar.setValue(50);
    bar.setStyle(1);
    bar.setValue(60);
    QCOMPARE(bar.drawCallCount(), 0);
    QVERIFY(bar.surface().isNull());
    const auto &s = bar.drawingState();
    QCOMPARE(s.BarWidth, 0.0f);
    QCOMPARE(s.NextBlockX, 0);
    // 2 is where a wrap sends the marquee; a resize would have set 4. With a width of 0 the first
    // step has no room and wraps at once.
    QCOMPARE(s.MarqueeState, 2);
}

void tst_ProgressBarFrame::shouldClearToEmptyFrameOnValueAtMinBeforeFirstResize()
{
    Xp_ProgressBar bar;
    // Qt holds back the resize event of a widget that is not shown, so the nine draw calls below
    // come from setValue(0), not from this line.
    bar.resize(100, 20);
    bar.setValue(0);
    QCOMPARE(bar.drawCallCount(), 9);
    QCOMPARE(bar.drawingState().BarWidth, 100.0f);
    HostedBar fresh(100, 20);
    QCOMPARE(bar.surface(), fresh.empty());
}

void tst_ProgressBarFrame::shouldDrawOnlyWholePiecesOnTinyBars()
{
    // Edges and interior have no room; only the corners are drawn.
    HostedBar host(5, 4);
    QCOMPARE(host->drawCallCount(), 4);
    // 4 - 6 = -2: the height is kept as computed, not clamped to 0.
    QCOMPARE(host->drawingState().BarHeight, -2.0f);
    // Reaching the maximum still marks the bar full, though no block or further frame piece has
    // room to be drawn.
    host->setValue(100);
    QCOMPARE(host->drawCallCount(), 4);
    QCOMPARE(host->drawingState().BarFull, 1);
}

ALARM_TEST_MAIN(tst_ProgressBarFrame)
#include "tst_progressbar_frame.moc"
