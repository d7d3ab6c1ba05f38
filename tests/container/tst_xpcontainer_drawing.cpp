/*
 * Renders an XPContainer inside a shown window, grabs it as an image and compares pixels, rows and
 * the one-pixel outer ring with expected colours. Host builds the window and container and finds
 * the inner widgets by object name; the helper functions turn pixels into hexadecimal strings, so
 * that drawn and expected values compare in one form. A test changes properties through the
 * setters, then calls shot(), which paints the current state, so images must be taken after the
 * change they are meant to show. Row and column numbers are widget coordinates and fit the image
 * at a device pixel ratio of 1. The palette is shared by the whole application, so it is put back
 * after each test.
 */
#include "controls/container/XPContainer.h"
#include "platform/color/OleColor.h"
#include "support/TestMain.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>

#include <memory>

using platform::OleColor;

namespace {

// Colours as OLE values in hexadecimal, so a failed comparison reads BBGGRR.
QString hex(quint32 value)
{
    // Six is a minimum width: 0x0000FF becomes "0000FF", while a value with its high byte set,
    // such as 0x80000012, keeps eight digits and can match no pixel.
    return QStringLiteral("%1").arg(value, 6, 16, QChar(u'0')).toUpper();
}

QString at(const QImage &image, int x, int y)
{
    // The point must lie inside the image, because QImage leaves the result undefined elsewhere.
    const QRgb p = image.pixel(x, y);
    return hex(OleColor::rgb(qRed(p), qGreen(p), qBlue(p)));
}

// Expected colours take the same route through OleColor::rgb and hex as the pixels in at(), so
// (211, 224, 247) reads "F7E0D3" on both sides.
QString rgbHex(int r, int g, int b)
{
    return hex(OleColor::rgb(r, g, b));
}

// A host window with one container placed in it, as the console places them.
struct Host {
    QWidget window;
    // Owned by window as its child widget and deleted with it, so the raw pointer is valid for the
    // life of the Host.
    XPContainer *xp;

    explicit Host(QSize size = {165, 128})
    {
        // The 40 extra pixels leave a margin of 20 on each side of the container, which is placed
        // at (20, 20).
        window.resize(size.width() + 40, size.height() + 40);
        xp = new XPContainer(&window);
        // Loading from an empty bag gives every property its default, so the tests start from the
        // stored-form path and not just from the constructor.
        xp->ReadProperties({});
        xp->setGeometry(QRect(QPoint(20, 20), size));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // grab() paints the widget and its visible children into a pixmap at once, so no paint event
    // has to be awaited after a setter. RGB32 drops the alpha channel, leaving plain colours to
    // compare.
    QImage shot() const { return xp->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QWidget *strip() const { return xp->findChild<QWidget *>(QStringLiteral("Picture1")); }
    QLabel *label() const { return xp->findChild<QLabel *>(QStringLiteral("Label1")); }
    // Read from the label's palette and not from pixels, so it also works where glyph edges are
    // blended with the gradient.
    QColor captionColour() const { return label()->palette().color(QPalette::WindowText); }
    // The colour seen wherever the container clears its surface and draws nothing over it.
    QColor background() const { return xp->palette().color(xp->backgroundRole()); }
};

// Every pixel of a row between two columns has one colour.
bool rowIs(const QImage &image, int y, int x0, int x1, const QString &colour)
{
    // Both end columns are included, and a range with x0 greater than x1 passes without looking at
    // a pixel. The scan stops at the first mismatch, which is the one reported.
    for (int x = x0; x <= x1; ++x)
        if (at(image, x, y) != colour) {
            qWarning("row %d column %d is %s, not %s", y, x, qPrintable(at(image, x, y)), qPrintable(colour));
            return false;
        }
    return true;
}

// Tests the outermost pixel on all four sides: the top and bottom rows through rowIs, then the
// left and right columns. Corners are covered twice. A mismatch in a side column returns false
// without a message of its own.
bool ringIs(const QImage &image, const QString &colour)
{
    const int w = image.width(), h = image.height();
    bool ok = rowIs(image, 0, 0, w - 1, colour) && rowIs(image, h - 1, 0, w - 1, colour);
    for (int y = 0; ok && y < h; ++y)
        ok = at(image, 0, y) == colour && at(image, w - 1, y) == colour;
    return ok;
}

// Counts exact matches, so a pixel blended between text and background does not count. QRect's
// bottom() and right() are the last row and column inside the area, hence the <= in both loops.
// The area must lie within the image.
int countColour(const QImage &image, const QRect &area, const QString &colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += at(image, x, y) == colour;
    return n;
}

// The strip's columns right of the caption, where only the gradient shows.
constexpr int FreeColumn = 150;

} // namespace

// QTest runs the private slots as tests, and a slot ending in _data supplies the rows for the test
// of the same name. Each test builds its own Host, so the palette is the one state they share.
class XPContainerDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void shouldDrawDesignSizeWithHeaderStrip();
    void shouldPlaceCaptionInStrip();
    void shouldGradeThemeZeroHeaderRows();
    void shouldGradeBodyFromLightToDark_data();
    void shouldGradeBodyFromLightToDark();
    void shouldHideStripAndCaptionInStyleOne();
    void shouldRoundHalvesToEven();
    void shouldFillFlatWhenColoursEqual();
    void shouldSkipBodyButDrawOutlineWhenBodyIsOneRow();
    void shouldKeepHeaderAndCaptionWhenHeaderColourDoesNotTranslate();
    void shouldKeepCaptionColourWhenTextColourDoesNotTranslate();
    void shouldLeaveOutlineUndrawnWhenBorderColourDoesNotTranslate();
    void shouldTranslateSystemColoursAndFollowPalette();
    void shouldShowThemeAfterItsSixRepaints();
    void shouldShowNewCaptionAtOnce();
    void shouldLayOutAgainOnResize();
    void shouldSkipLayoutButRepaintAtWidthZero();
    void shouldKeepHostChildrenVisible();
    void shouldNotRepaintInALoop();

private:
    // Captured when the test object is built, before a test slot has replaced the application
    // palette.
    QPalette m_savedPalette = QGuiApplication::palette();
};

// QTest calls this after each test function, including one that left early on a failed check, so a
// changed palette cannot reach the next test.
void XPContainerDrawingTest::cleanup()
{
    QGuiApplication::setPalette(m_savedPalette);
}

void XPContainerDrawingTest::shouldDrawDesignSizeWithHeaderStrip()
{
    Host host;
    const QImage image = host.shot();

    QCOMPARE(image.size(), QSize(165, 128));
    QVERIFY(ringIs(image, hex(XPContainer::DefaultBorderColor)));
    // The outline takes one column on each side, so 165 leaves 163. Downwards, row 0 is outline, 1
    // to 23 strip, 24 to 126 body and 127 outline.
    QCOMPARE(host.strip()->geometry(), QRect(1, 1, 163, 23));
    QVERIFY(host.strip()->isVisible());
    // The row runs across the caption's columns as well, so the text must leave the strip's top
    // row untouched; the next check asks the same of its bottom row.
    QVERIFY(rowIs(image, 1, 1, 163, hex(XPContainer::DefaultHeaderLightColor)));
    QVERIFY(rowIs(image, 23, 1, 163, hex(XPContainer::DefaultHeaderDarkColor)));
    QVERIFY(rowIs(image, 24, 1, 163, hex(XPContainer::DefaultBackLightColor)));
    QVERIFY(rowIs(image, 126, 1, 163, hex(XPContainer::DefaultBackDarkColor)));
}

void XPContainerDrawingTest::shouldPlaceCaptionInStrip()
{
    Host host;
    const QImage image = host.shot();
    QLabel *label = host.label();

    QCOMPARE(label->text(), QStringLiteral("XPContainer"));
    QCOMPARE(label->x(), 10);
    // Centred in the strip's 23 rows with integer division: a label 16 high sits at 3. A label
    // taller than the strip gets a y of zero or less, which is why its area is cut to the strip
    // below.
    QCOMPARE(label->y(), (23 - label->height()) / 2);
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(label->font().bold(), true);
    QCOMPARE(label->font().pointSize(), 9);
    QCOMPARE(host.captionColour(), OleColor::toQColor(XPContainer::DefaultTextColor));

    // Caption pixels appear inside the label's place in the strip and nowhere else.
    const QRect labelArea = label->geometry().translated(1, 1).intersected(QRect(1, 1, 163, 23));
    const QString text = hex(XPContainer::DefaultTextColor);
    // The number of solid glyph pixels depends on the font, so a lower bound is used to show that
    // text was drawn.
    QVERIFY(countColour(image, labelArea, text) > 30);
    // Equal counts for the label area and the whole image mean that no text-coloured pixel lies
    // outside the label.
    QCOMPARE(countColour(image, image.rect(), text), countColour(image, labelArea, text));
}

void XPContainerDrawingTest::shouldGradeThemeZeroHeaderRows()
{
    Host host;
    const QImage image = host.shot();

    // Strip rows 1, 11 and 22 are surface rows 2, 12 and 23.
    QCOMPARE(at(image, FreeColumn, 1), rgbHex(211, 224, 247));
    // The gradient takes 22 steps from row 1 to row 23. Red falls from 211 to 167, exactly 2 a
    // row, giving 209 here. Green falls by 27/22 a row, so 222.77 rounds to 223.
    QCOMPARE(at(image, FreeColumn, 2), rgbHex(209, 223, 247));
    // Eleven steps down, green is 224 - 13.5 = 210.5 and becomes 210, since a half goes to the
    // even number.
    QCOMPARE(at(image, FreeColumn, 12), rgbHex(189, 210, 242));
    QCOMPARE(at(image, FreeColumn, 23), hex(XPContainer::DefaultHeaderDarkColor));
    // The strip's first and last columns match the free column, so the colour changes with the row
    // and not across the width.
    QCOMPARE(at(image, 1, 12), rgbHex(189, 210, 242));
    QCOMPARE(at(image, 163, 12), rgbHex(189, 210, 242));
}

void XPContainerDrawingTest::shouldGradeBodyFromLightToDark_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("firstRow");
    // Whole steps: red falls by 1 a row, green by 2, blue stays.
    QTest::newRow("style 0, body under the strip") << 0 << 24;
    QTest::newRow("style 1, body over the whole control") << 1 << 0;
}

void XPContainerDrawingTest::shouldGradeBodyFromLightToDark()
{
    QFETCH(int, style);
    QFETCH(int, firstRow);
    Host host;
    // Style 0 gives 127 - 24 - 1 = 102, so the dark colour falls on row 126, the last one inside
    // the outline. Style 1 gives 127, so the dark colour falls on row 127, beneath the outline.
    // Green starts at 2 * m, at most 254, which still fits a byte.
    const int m = 127 - firstRow - (style == 0 ? 1 : 0); // rows from light to dark
    host.xp->setStyle(style);
    host.xp->setBackLightColor(OleColor::rgb(m, 2 * m, 200));
    host.xp->setBackDarkColor(OleColor::rgb(0, 0, 200));
    const QImage image = host.shot();

    const int lastColumn = 163;
    for (int k = 0; firstRow + k <= 126; ++k) {
        if (firstRow + k == 0)
            continue; // under the outline
        // With whole steps no rounding is involved: in style 0, row 34 is k = 10 and must be (92,
        // 184, 200).
        QVERIFY2(rowIs(image, firstRow + k, 1, lastColumn, rgbHex(m - k, 2 * (m - k), 200)),
                 qPrintable(QStringLiteral("body row %1").arg(firstRow + k)));
    }
    QVERIFY(ringIs(image, hex(XPContainer::DefaultBorderColor)));
}

void XPContainerDrawingTest::shouldHideStripAndCaptionInStyleOne()
{
    Host host;
    host.xp->setStyle(1);
    const QImage image = host.shot();

    QVERIFY(!host.strip()->isVisible());
    QCOMPARE(countColour(image, image.rect(), hex(XPContainer::DefaultTextColor)), 0);
    QCOMPARE(countColour(image, QRect(1, 1, 163, 23), hex(XPContainer::DefaultHeaderLightColor)), 0);
    QVERIFY(ringIs(image, hex(XPContainer::DefaultBorderColor)));
    // Hiding the strip leaves the label's text in place, so going back to style 0 below needs no
    // new caption.
    QCOMPARE(host.label()->text(), QStringLiteral("XPContainer"));

    host.xp->setStyle(0);
    QVERIFY(host.strip()->isVisible());
    QCOMPARE(at(host.shot(), FreeColumn, 1), hex(XPContainer::DefaultHeaderLightColor));
}

void XPContainerDrawingTest::shouldRoundHalvesToEven()
{
    // Height 28 makes the body's divisor 2: red steps by 0.5, green by 1.5.
    Host host({165, 28});
    host.xp->setBackLightColor(OleColor::rgb(1, 3, 5));
    host.xp->setBackDarkColor(OleColor::rgb(0, 0, 1));
    const QImage image = host.shot();

    QCOMPARE(at(image, 50, 24), rgbHex(1, 3, 5));
    // One step of two: red 0.5 becomes 0, green 1.5 becomes 2 and blue is exactly 3. Rounding
    // halves up would give red 1, and cutting off the fraction would give green 1, so this row
    // tells the three methods apart.
    QCOMPARE(at(image, 50, 25), rgbHex(0, 2, 3));
    QCOMPARE(at(image, 50, 26), rgbHex(0, 0, 1));
    QVERIFY(ringIs(image, hex(XPContainer::DefaultBorderColor)));
}

void XPContainerDrawingTest::shouldFillFlatWhenColoursEqual()
{
    Host host;
    // Frm_Test's stored colours: a flat body.
    const quint32 flat = OleColor::rgb(255, 224, 192);
    host.xp->setHeaderLightColor(0x123456);
    host.xp->setHeaderDarkColor(0x123456);
    host.xp->setBackLightColor(flat);
    host.xp->setBackDarkColor(flat);
    const QImage image = host.shot();

    // Starting at column 100 keeps the caption's pixels out of the comparison; the body rows below
    // are checked over their full width.
    for (int y = 1; y <= 23; ++y)
        QVERIFY(rowIs(image, y, 100, 163, hex(0x123456)));
    for (int y = 24; y <= 126; ++y)
        QVERIFY(rowIs(image, y, 1, 163, hex(flat)));
}

void XPContainerDrawingTest::shouldSkipBodyButDrawOutlineWhenBodyIsOneRow()
{
    // The body's divisor is the height less 26: 102 at height 128, 2 at height 28 and 0 here. Row
    // 24 alone lies between the strip and the outline, and no gradient is drawn in it.
    Host host({165, 26});
    const QImage image = host.shot();

    const QColor bg = host.background();
    QVERIFY(rowIs(image, 24, 1, 163, rgbHex(bg.red(), bg.green(), bg.blue())));
    QVERIFY(ringIs(image, hex(XPContainer::DefaultBorderColor)));
    QCOMPARE(at(image, FreeColumn, 23), hex(XPContainer::DefaultHeaderDarkColor));
}

void XPContainerDrawingTest::shouldKeepHeaderAndCaptionWhenHeaderColourDoesNotTranslate()
{
    Host host;
    const QImage before = host.shot();

    host.xp->setHeaderLightColor(0x80000019); // no such system colour
    // This colour and the text colour below would translate, yet neither shows: one header colour
    // that fails keeps the strip and the caption as they were. Body and outline are drawn
    // independently and do change.
    host.xp->setHeaderDarkColor(0x0000FF);
    host.xp->setTextColor(0x00FF00);
    host.xp->setBackLightColor(0x111111);
    host.xp->setBackDarkColor(0x111111);
    host.xp->setBorderColor(0x222222);
    const QImage after = host.shot();

    // Compares the strip as a picture, so the gradient and the caption's pixels must both be
    // unchanged.
    QCOMPARE(after.copy(1, 1, 163, 23), before.copy(1, 1, 163, 23));
    QCOMPARE(host.captionColour(), OleColor::toQColor(XPContainer::DefaultTextColor));
    QVERIFY(rowIs(after, 24, 1, 163, hex(0x111111)));
    QVERIFY(rowIs(after, 126, 1, 163, hex(0x111111)));
    QVERIFY(ringIs(after, hex(0x222222)));
}

void XPContainerDrawingTest::shouldKeepCaptionColourWhenTextColourDoesNotTranslate()
{
    Host host;
    // Red in BBGGRR order. It is taken over by this repaint and must survive the next setter,
    // whose value cannot be translated.
    host.xp->setTextColor(0x0000FF);
    host.xp->setTextColor(0x01000002); // palette index: does not translate
    // Repaints while the text colour still fails to translate, to show that the header gradient
    // does not depend on it.
    host.xp->setHeaderLightColor(0x333333);
    const QImage image = host.shot();

    QCOMPARE(host.captionColour(), QColor(255, 0, 0));
    QCOMPARE(at(image, FreeColumn, 1), hex(0x333333));
}

void XPContainerDrawingTest::shouldLeaveOutlineUndrawnWhenBorderColourDoesNotTranslate()
{
    Host host;
    host.xp->setBorderColor(0xFF000000);
    const QImage image = host.shot();

    // Where only the outline would go, the cleared surface shows.
    const QColor bg = host.background();
    const QString cleared = rgbHex(bg.red(), bg.green(), bg.blue());
    QVERIFY(rowIs(image, 0, 0, 164, cleared));
    // The right column stays clear for its full height because the body ends at column 163.
    for (int y = 0; y < 128; ++y)
        QCOMPARE(at(image, 164, y), cleared);
    // The left column is clear only down to row 23; from row 24 the body begins at column 0, where
    // the outline normally covers it.
    for (int y = 0; y < 24; ++y)
        QCOMPARE(at(image, 0, y), cleared);
    // The body and the strip are drawn all the same; the body's last row is
    // its one step beyond the dark colour.
    QCOMPARE(at(image, 0, 24), hex(XPContainer::DefaultBackLightColor));
    QCOMPARE(at(image, 80, 126), hex(XPContainer::DefaultBackDarkColor));
    QCOMPARE(at(image, FreeColumn, 1), hex(XPContainer::DefaultHeaderLightColor));
}

void XPContainerDrawingTest::shouldTranslateSystemColoursAndFollowPalette()
{
    QPalette palette = m_savedPalette;
    palette.setColor(QPalette::Button, QColor(10, 20, 30));
    palette.setColor(QPalette::ButtonText, QColor(40, 50, 60));
    palette.setColor(QPalette::Highlight, QColor(70, 80, 90));
    // Set before the Host is built, so the container's first painting already uses these colours.
    QGuiApplication::setPalette(palette);
    Host host;
    host.xp->setBackLightColor(OleColor::system(OleColor::ButtonFace));
    // Blue rises from 30 to 132 in 102 steps, one for each row, so row 25 must read 31 if the
    // light end came from the palette's button colour.
    host.xp->setBackDarkColor(OleColor::rgb(10, 20, 30 + 102));
    host.xp->setBorderColor(OleColor::system(OleColor::ButtonText));
    host.xp->setTextColor(OleColor::system(OleColor::Highlight));
    QImage image = host.shot();

    // The body's gradient is computed from the translated light colour.
    QCOMPARE(at(image, 80, 24), rgbHex(10, 20, 30));
    QCOMPARE(at(image, 80, 25), rgbHex(10, 20, 31));
    QVERIFY(ringIs(image, rgbHex(40, 50, 60)));
    QCOMPARE(host.captionColour(), QColor(70, 80, 90));
    QVERIFY(countColour(image, QRect(1, 1, 163, 23), rgbHex(70, 80, 90)) > 30);
    // The getter hands back the stored system reference and not the colour it stands for at
    // present, which is what lets it follow a later palette.
    QCOMPARE(host.xp->BorderColor(), 0x80000012u);

    // The stored references follow a new palette at the next repaint.
    palette.setColor(QPalette::Button, QColor(12, 20, 30));
    palette.setColor(QPalette::ButtonText, QColor(1, 2, 3));
    palette.setColor(QPalette::Highlight, QColor(4, 5, 6));
    QGuiApplication::setPalette(palette);
    image = host.shot();

    QCOMPARE(at(image, 80, 24), rgbHex(12, 20, 30));
    QVERIFY(ringIs(image, rgbHex(1, 2, 3)));
    QCOMPARE(host.captionColour(), QColor(4, 5, 6));
}

void XPContainerDrawingTest::shouldShowThemeAfterItsSixRepaints()
{
    Host host;
    const int redraws = host.xp->redrawCount();

    host.xp->setTheme(3);

    // Checked before shot(), because painting the image must not blur the count: six colour
    // setters, one repaint each.
    QCOMPARE(host.xp->redrawCount(), redraws + 6);
    const QImage image = host.shot();
    const XPContainer::ThemeColors &theme = XPContainer::Themes[3];
    // Pins one table entry to a literal, so the drawing is not compared solely with the table it
    // was drawn from.
    QCOMPARE(theme.HeaderLightColor, 0xE0EAE8u);
    QCOMPARE(at(image, FreeColumn, 1), hex(theme.HeaderLightColor));
    QCOMPARE(at(image, FreeColumn, 23), hex(theme.HeaderDarkColor));
    QCOMPARE(at(image, FreeColumn, 24), hex(theme.BackLightColor));
    QCOMPARE(at(image, FreeColumn, 126), hex(theme.BackDarkColor));
    QVERIFY(ringIs(image, hex(theme.BorderColor)));
    QCOMPARE(host.captionColour(), OleColor::toQColor(theme.TextColor));
}

void XPContainerDrawingTest::shouldShowNewCaptionAtOnce()
{
    Host host;
    const int oldWidth = host.label()->width();
    const int redraws = host.xp->redrawCount();

    host.xp->setCaption(QStringLiteral("串口参数通信设置"));

    QCOMPARE(host.xp->redrawCount(), redraws + 1);
    QCOMPARE(host.label()->text(), QStringLiteral("串口参数通信设置"));
    QCOMPARE(host.label()->size(), host.label()->sizeHint());
    // A changed width shows that the label was resized for the new text and did not keep its old
    // box.
    QVERIFY(host.label()->width() != oldWidth);
    const QImage image = host.shot();
    const QRect labelArea = host.label()->geometry().translated(1, 1).intersected(QRect(1, 1, 163, 23));
    QVERIFY(countColour(image, labelArea, hex(XPContainer::DefaultTextColor)) > 30);
}

void XPContainerDrawingTest::shouldLayOutAgainOnResize()
{
    Host host;
    host.xp->resize(300, 200);
    const QImage image = host.shot();

    QCOMPARE(host.strip()->geometry(), QRect(1, 1, 298, 23));
    QWidget *body = host.xp->findChild<QWidget *>(QStringLiteral("Picture2"));
    // The width is 300 - 2 and the height 200 - 25. This widget is laid out but stays hidden; the
    // body seen in the image is not painted by it.
    QCOMPARE(body->geometry(), QRect(0, 24, 298, 175));
    QVERIFY(!body->isVisible());
    QVERIFY(ringIs(image, hex(XPContainer::DefaultBorderColor)));
    QVERIFY(rowIs(image, 1, 1, 298, hex(XPContainer::DefaultHeaderLightColor)));
    QVERIFY(rowIs(image, 24, 1, 298, hex(XPContainer::DefaultBackLightColor)));
    QVERIFY(rowIs(image, 198, 1, 298, hex(XPContainer::DefaultBackDarkColor)));
}

void XPContainerDrawingTest::shouldSkipLayoutButRepaintAtWidthZero()
{
    Host host;
    const int redraws = host.xp->redrawCount();

    // A width of zero leaves no room for the outline columns, so the strip keeps the 163 it had at
    // width 165 while the repaint still takes place.
    host.xp->resize(0, 128);

    QVERIFY(host.xp->redrawCount() > redraws);
    QCOMPARE(host.strip()->width(), 163);
}

void XPContainerDrawingTest::shouldKeepHostChildrenVisible()
{
    Host host;
    // A control the host places inside the body, as the console does.
    auto *child = new QFrame(host.xp);
    // Makes the frame fill itself with its Window colour, which gives the pixels something
    // definite to show.
    child->setAutoFillBackground(true);
    QPalette palette = child->palette();
    palette.setColor(QPalette::Window, QColor(1, 200, 3));
    child->setPalette(palette);
    child->setGeometry(30, 40, 50, 20);
    // Needed because a child created after its parent is shown stays hidden until it is shown
    // itself.
    child->show();
    // Forces a repaint of the container with the child already in place, the moment at which the
    // child could be painted over.
    host.xp->setBackLightColor(0x444444);

    const QImage image = host.shot();

    QCOMPARE(at(image, 30, 40), rgbHex(1, 200, 3));
    // The child covers columns 30 to 79 and rows 40 to 59, so this is its last pixel and the check
    // above its first.
    QCOMPARE(at(image, 79, 59), rgbHex(1, 200, 3));
    QCOMPARE(at(image, 29, 40), at(image, 81, 40));
}

void XPContainerDrawingTest::shouldNotRepaintInALoop()
{
    Host host;
    // Lets the painting that follows showing the window finish first, so the count taken next is a
    // steady one.
    QTest::qWait(50);
    const int settled = host.xp->redrawCount();

    // A repaint that asked for another would keep raising the count during this wait.
    QTest::qWait(200);

    QCOMPARE(host.xp->redrawCount(), settled);
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included here
// after it.
ALARM_TEST_MAIN(XPContainerDrawingTest)
#include "tst_xpcontainer_drawing.moc"
