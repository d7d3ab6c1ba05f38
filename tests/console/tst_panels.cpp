/*
 * Grabs the shown main window as an image and compares single pixels of its panels with expected
 * colours. A data row names a panel and a point measured from its edges; the test turns that into
 * window coordinates in a new window for that row. A second test reads the panels' theme and
 * colour properties without showing the window, so a stored value can be checked apart from its
 * painting.
 */
#include "console/frm_main.h"
#include "controls/container/XPContainer.h"
#include "support/TestMain.h"

#include <memory>

namespace {

struct Point {
    const char *panel;
    bool fromRight; // x counted from the panel's right edge
    int x;
    bool fromBottom;
    int y;
    QColor colour;
};

} // namespace

// The data table keeps a Point in a QVariant, which needs the type known to the meta-type system.
// The macro specialises a Qt template, so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Point)

class PanelsTest : public QObject {
    Q_OBJECT
private slots:
    void panelsShouldShowTheirStoredColours_data();
    void panelsShouldShowTheirStoredColours();
    void storedThemeShouldNotBeReapplied();
};

void PanelsTest::panelsShouldShowTheirStoredColours_data()
{
    QTest::addColumn<Point>("point");
    // Frm_Pro: a flat header (its light colour is the default dark one) and a flat body.
    QTest::newRow("Frm_Pro header top") << Point{"Frm_Pro", true, 5, false, 1, QColor(167, 197, 237)};
    QTest::newRow("Frm_Pro header bottom") << Point{"Frm_Pro", true, 5, false, 23, QColor(167, 197, 237)};
    QTest::newRow("Frm_Pro body top") << Point{"Frm_Pro", true, 5, false, 24, QColor(239, 244, 252)};
    QTest::newRow("Frm_Pro body bottom") << Point{"Frm_Pro", true, 5, true, 2, QColor(239, 244, 252)};
    // Frm_ComSet: the colours of theme 8.
    QTest::newRow("Frm_ComSet header top") << Point{"Frm_ComSet", true, 5, false, 1, QColor(223, 215, 234)};
    QTest::newRow("Frm_ComSet header bottom") << Point{"Frm_ComSet", true, 5, false, 23, QColor(191, 176, 213)};
    QTest::newRow("Frm_ComSet body top") << Point{"Frm_ComSet", true, 5, false, 24, QColor(243, 241, 247)};
    QTest::newRow("Frm_ComSet body bottom") << Point{"Frm_ComSet", true, 5, true, 1, QColor(230, 225, 239)};
    QTest::newRow("Frm_ComSet outline") << Point{"Frm_ComSet", false, 0, false, 0, QColor(185, 169, 209)};
    // XPContainer1 and Frm_Info: the control's defaults.
    QTest::newRow("XPContainer1 header top") << Point{"XPContainer1", true, 5, false, 1, QColor(211, 224, 247)};
    QTest::newRow("XPContainer1 outline") << Point{"XPContainer1", true, 0, true, 0, QColor(173, 193, 220)};
    QTest::newRow("Frm_Info header bottom") << Point{"Frm_Info", true, 5, false, 23, QColor(167, 197, 237)};
    QTest::newRow("Frm_Info body bottom") << Point{"Frm_Info", true, 3, true, 1, QColor(220, 232, 250)};
    // Frm_Test, once shown: its own header and a flat body.
    QTest::newRow("Frm_Test header top") << Point{"Frm_Test", true, 5, false, 1, QColor(255, 224, 192)};
    QTest::newRow("Frm_Test header bottom") << Point{"Frm_Test", true, 5, false, 23, QColor(255, 128, 128)};
    QTest::newRow("Frm_Test body") << Point{"Frm_Test", true, 5, true, 2, QColor(255, 224, 192)};
}

void PanelsTest::panelsShouldShowTheirStoredColours()
{
    QFETCH(Point, point);
    frm_main window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // grab() leaves hidden children out, so without this the pixel would come from whatever lies
    // beneath the panel.
    if (qstrcmp(point.panel, "Frm_Test") == 0)
        window.Frm_Test->show();
    const QImage shot = window.grab().toImage();
    const QWidget *panel = window.control(QString::fromLatin1(point.panel));
    const QRect r = panel->geometry();
    // right() is left + width - 1, so offset 0 is the last column inside the panel and a larger x
    // moves inwards. geometry() is relative to the parent, so the result fits the grab only for a
    // panel placed directly in the window, at a device pixel ratio of 1.
    const int x = point.fromRight ? r.right() - point.x : r.left() + point.x;
    const int y = point.fromBottom ? r.bottom() - point.y : r.top() + point.y;
    QCOMPARE(shot.pixelColor(x, y), point.colour);
}

void PanelsTest::storedThemeShouldNotBeReapplied()
{
    frm_main window;
    QCOMPARE(window.Frm_ComSet->Theme(), 8);
    QCOMPARE(window.Frm_Pro->Theme(), 0);
    // Frm_Pro keeps its stored header colour although its theme is 0.
    QCOMPARE(window.Frm_Pro->HeaderLightColor(), quint32(0xEDC5A7));
    // Red is the low byte: 0xC0E0FF is red 255, green 224, blue 192, the colour the "Frm_Test
    // body" row expects on screen.
    QCOMPARE(window.Frm_Test->BackDarkColor(), quint32(0xC0E0FF));
}

ALARM_TEST_MAIN(PanelsTest)
#include "tst_panels.moc"
