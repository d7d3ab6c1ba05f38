/*
 * Draws a progress bar step by step onto an image that paintEvent only copies to the screen.
 * setValue checks and stores the number, then hands over to AdvanceBlocks, StepMarquee or Resize.
 * Those share m_state, which carries the drawing position from one call to the next, so a step
 * adds to what is already on the surface. Resize must run first: it creates the surface, draws the
 * frame and resets that state. The skin pictures are loaded once for the process and the bars hold
 * pointers to them.
 */
#include "controls/progressbar/Xp_ProgressBar.h"

#include "controls/progressbar/Xp_ProgressBarAccessible.h"
#include "platform/dialogs/MessageBox.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QRectF>
#include <QResizeEvent>

#include <limits>

namespace {

constexpr int SkinCount = 8;

// The skins by look number, with the kind of each of their three pictures.
struct SkinFiles {
    const char *name;
    const char *kinds[3];
};
constexpr SkinFiles Skins[SkinCount] = {
    {"master", {"gif", "gif", "bmp"}},    {"blue", {"gif", "gif", "bmp"}},
    {"bluemet", {"bmp", "bmp", "bmp"}},   {"goldmet", {"bmp", "bmp", "bmp"}},
    {"grmet", {"gif", "gif", "bmp"}},     {"greymet", {"gif", "gif", "gif"}},
    {"orangemet", {"gif", "gif", "gif"}}, {"redmet", {"gif", "gif", "bmp"}},
};

// A missing picture is logged and comes back as a null image, which copyStretched skips.
QImage loadPicture(const QString &file)
{
    QImage picture(QStringLiteral(":/progressbar/") + file);
    if (picture.isNull())
        qWarning("Xp_ProgressBar: picture %s is missing", qPrintable(file));
    // One conversion at load time, so no copy has to convert a palette picture again.
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Loaded once and shared by every bar; the look slots point into it.
struct Pictures {
    std::array<std::array<QImage, 3>, SkinCount> skins;
    // Laid over the tail of the marquee to erase it.
    QImage blank;
    // Source of the nine frame pieces drawn by Resize.
    QImage img;

    Pictures()
    {
        // The file name joins skin name, slot and kind: look 0, slot 2 gives master2.bmp.
        for (int look = 0; look < SkinCount; ++look)
            for (int i = 0; i < 3; ++i)
                skins[look][i] = loadPicture(QStringLiteral("%1%2.%3")
                                                 .arg(QLatin1String(Skins[look].name))
                                                 .arg(i)
                                                 .arg(QLatin1String(Skins[look].kinds[i])));
        blank = loadPicture(QStringLiteral("blank.bmp"));
        img = loadPicture(QStringLiteral("img.bmp"));
    }
};

const Pictures &pictures()
{
    // Built on first use and never changed afterwards, so the addresses kept in m_pc stay valid
    // while bars are in use.
    static const Pictures loaded;
    return loaded;
}

const QString ErrorTitle = QStringLiteral("Error");

} // namespace

Xp_ProgressBar::Xp_ProgressBar(QWidget *parent) : hosting::HostedControl(parent)
{
    // The static initializer runs for the first bar only, so the factory is installed once and not
    // once per instance.
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(Xp_ProgressBarAccessible::create);
        return true;
    }();
    Initialize();
}

void Xp_ProgressBar::Initialize()
{
    m_Max = 100;
    m_Min = 0;
    m_Value = 0;
    m_Style = 0;
    m_ProgressLook = 0;
    // Fills m_pc, which starts out null; pc() dereferences it unchecked. Look 0 is in range, so
    // the slots are set from here on.
    ApplyLook();
}

void Xp_ProgressBar::setValue(int New_Value)
{
    // Both limits are themselves valid. A refused value leaves the old one in place, with no
    // signal and no drawing.
    if (New_Value > m_Max) {
        dialogs::showStop(this, ErrorTitle, QStringLiteral("Value can NOT be higher than Maximum !"));
        return;
    }
    if (New_Value < m_Min) {
        dialogs::showStop(this, ErrorTitle, QStringLiteral("Value can NOT be smaller than minimum !"));
        return;
    }
    const bool changed = New_Value != m_Value;
    m_Value = New_Value;
    emit PropertyChanged(QStringLiteral("Value"));
    // Drawing does not depend on changed: setting the same value again still moves the marquee one
    // step. Outside Style 0, reaching Max clears the bar to its empty frame.
    if (m_Style == 0)
        AdvanceBlocks();
    else if (m_Value == m_Max)
        Resize();
    else
        StepMarquee();
    // Built only for a listening reader: progress may be set at line rate.
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, m_Value);
        QAccessible::updateAccessibility(&event);
    }
}

void Xp_ProgressBar::setStyle(int New_Style)
{
    // Nothing is drawn here; the next setValue picks the drawing mode from the new style.
    m_Style = New_Style;
    emit PropertyChanged(QStringLiteral("Style"));
}

void Xp_ProgressBar::setProgressLook(int New_ProgressLook)
{
    m_ProgressLook = New_ProgressLook;
    emit PropertyChanged(QStringLiteral("ProgressLook"));
    ApplyLook();
}

void Xp_ProgressBar::setMin(int New_Mini)
{
    if (New_Mini > m_Max) {
        dialogs::showStop(this, ErrorTitle, QStringLiteral("Minimum can NOT be biger than maximum !"));
        return;
    }
    // Needed besides the check above: with Max 100, a Min of -5 passes that one and is stopped
    // here.
    if (New_Mini < 0) {
        dialogs::showStop(this, ErrorTitle, QStringLiteral("Minimum can NOT be smaller then 0 !"));
        return;
    }
    m_Min = New_Mini;
    emit PropertyChanged(QStringLiteral("Min"));
}

void Xp_ProgressBar::setMax(int New_Maxi)
{
    if (New_Maxi < m_Min) {
        dialogs::showStop(this, ErrorTitle, QStringLiteral("Maximum can NOT be smaller than minimum !"));
        return;
    }
    m_Max = New_Maxi;
    emit PropertyChanged(QStringLiteral("Max"));
}

void Xp_ProgressBar::ApplyLook()
{
    // An unknown look keeps the pictures already in the slots, so they never become null, while
    // the property still reports the number it was given.
    if (m_ProgressLook < 0 || m_ProgressLook >= SkinCount)
        return;
    const auto &skin = pictures().skins[m_ProgressLook];
    m_pc[0] = &skin[0];
    m_pc[1] = &skin[1];
    m_pc[2] = &skin[2];
}

const QImage &Xp_ProgressBar::pc(int slot) const
{
    return *m_pc.at(slot);
}

void Xp_ProgressBar::ReadProperties(const hosting::PropertyBag &bag)
{
    // Loading takes the stored values as they are; the next Resize draws them.
    m_Min = bag.readInt(QStringLiteral("Min"), 0);
    // Assigned directly because the setters check against the current limits: a stored Min of 200
    // with Max 300 would be refused while Max is still 100. Only the look uses its setter, which
    // also switches the pictures.
    m_Max = bag.readInt(QStringLiteral("Max"), 100);
    m_Value = bag.readInt(QStringLiteral("Value"), 0);
    m_Style = bag.readInt(QStringLiteral("Style"), 0);
    setProgressLook(bag.readInt(QStringLiteral("ProgressLook"), 0));
}

void Xp_ProgressBar::WriteProperties(hosting::PropertyBag &bag) const
{
    // The last arguments repeat the fallbacks in ReadProperties; change them together.
    bag.write(QStringLiteral("Min"), m_Min, 0);
    bag.write(QStringLiteral("Max"), m_Max, 100);
    bag.write(QStringLiteral("Value"), m_Value, 0);
    bag.write(QStringLiteral("Style"), m_Style, 0);
    bag.write(QStringLiteral("ProgressLook"), m_ProgressLook, 0);
}

void Xp_ProgressBar::resizeEvent(QResizeEvent *event)
{
    hosting::HostedControl::resizeEvent(event);
    Resize();
}

void Xp_ProgressBar::paintEvent(QPaintEvent *event)
{
    if (m_surface.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(event->rect(), m_surface, event->rect());
}

void Xp_ProgressBar::copyStretched(const QImage &picture, const QRectF &dest, const QRectF &source)
{
    // Sizes too small for a piece give empty or inverted rectangles: those draw nothing.
    if (m_surface.isNull() || picture.isNull() || dest.width() <= 0 || dest.height() <= 0
        || source.width() <= 0 || source.height() <= 0)
        return;
    // The one place that draws pictures onto the surface, so m_drawCalls counts the copies that
    // got past the checks above. Only the touched area is scheduled for repaint, rounded outwards
    // to whole pixels.
    QPainter painter(&m_surface);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(dest, picture, source);
    ++m_drawCalls;
    update(dest.toAlignedRect());
}

void Xp_ProgressBar::Resize()
{
    const int W = width();
    const int H = height();
    // The image is reallocated only when the size changes. An empty widget gets a null surface,
    // which copyStretched and paintEvent both skip.
    if (m_surface.size() != QSize(W, H))
        m_surface = W > 0 && H > 0 ? QImage(W, H, QImage::Format_RGB32) : QImage();
    m_surface.fill(palette().color(backgroundRole()));

    const QImage &img = pictures().img;
    // The corners keep their 3 by 3 size, the edges stretch along one axis and the middle along
    // both. At 150 by 20 the middle covers 144 by 14 pixels.
    copyStretched(img, QRectF(0, 0, 3, 3), QRectF(0, 0, 3, 3));
    copyStretched(img, QRectF(W - 3, 0, 3, 3), QRectF(56, 0, 3, 3));
    copyStretched(img, QRectF(W - 3, H - 3, 3, 3), QRectF(56, 10, 3, 3));
    copyStretched(img, QRectF(0, H - 3, 3, 3), QRectF(0, 10, 3, 3));
    copyStretched(img, QRectF(3, 0, W - 6, 3), QRectF(3, 0, 12, 3));
    copyStretched(img, QRectF(W - 3, 3, 3, H - 6), QRectF(56, 3, 3, 3));
    copyStretched(img, QRectF(3, H - 3, W - 6, 3), QRectF(3, 10, 1, 3));
    copyStretched(img, QRectF(0, 3, 3, H - 6), QRectF(0, 3, 3, 3));
    copyStretched(img, QRectF(3, 3, W - 6, H - 6), QRectF(4, 4, 51, 7));
    update();

    m_state.MarqueeState = 4;
    ResetProgressState();
}

void Xp_ProgressBar::ResetProgressState()
{
    // LastValue takes the current value while the blocks start over at x 4, so the bar stays empty
    // until the next setValue. After a resize at 50 in a range of 0 to 100, setting 51 makes
    // ShownUnits 51 and redraws the whole row.
    DrawingState &s = m_state;
    s.NextBlockX = 4;
    s.ShownUnits = qint64(m_Value) - m_Min;
    s.DrawThreshold = double(m_Value) - m_Min;
    s.LastValue = m_Value;
    s.BarWidth = float(width());
    s.BarHeight = float(height() - 6);
    s.BlockWidth = float(pc(0).width());
    s.BlockHeight = float(pc(0).height());
    s.BarFull = 0;
    s.ValueStep = 0;
}

void Xp_ProgressBar::AdvanceBlocks()
{
    DrawingState &s = m_state;
    if (m_Value <= m_Min)
        Resize();
    // After a fall, Resize has already set ShownUnits to the new distance from Min, and ValueStep
    // stays 0 so that it is not counted twice.
    if (m_Value < s.LastValue) {
        Resize();
    } else {
        s.ValueStep = qint64(m_Value) - s.LastValue;
        s.LastValue = m_Value;
    }

    // The threshold moves by a hundredth of the range for each drawn update: 1 for 0 to 100. With
    // another Max and a positive Value it stays where it is.
    double step = (double(m_Max) - m_Min) * 0.01;
    if (m_Value > 0 && m_Max != 100)
        step = 0;
    if (m_Value < s.DrawThreshold + m_Min)
        return; // the rise is dropped for good: LastValue already holds it
    s.DrawThreshold += step;
    s.ShownUnits += s.ValueStep;
    // An empty range has no scale; Value can only be Min then, already cleared above.
    if (m_Max <= m_Min)
        return;
    // Pixels per unit: a 150 pixel bar gives 1.5 for a range of 100 and 3 for a range of 50.
    const double perUnit = (s.BarWidth * 0.01) * (100.0 / (double(m_Max) - m_Min));

    const QRectF whole(0, 0, s.BlockWidth, s.BlockHeight);
    // Blocks start 10 pixels apart. At width 150 and range 0 to 100, Value 3 reaches 4.5 pixels
    // and draws the block at 4; the next, at 14, needs Value 10.
    while (s.NextBlockX < perUnit * double(s.ShownUnits)) {
        if (s.NextBlockX + 10 >= s.BarWidth)
            FillToEnd();
        // FillToEnd does not advance NextBlockX, so going on would draw a full block over the
        // right edge.
        if (s.BarFull != 0)
            break;
        copyStretched(pc(2), QRectF(s.NextBlockX, 3, s.BlockWidth, s.BarHeight), whole);
        s.NextBlockX += 10;
    }
}

void Xp_ProgressBar::FillToEnd()
{
    DrawingState &s = m_state;
    // The last block is squeezed to stop before the 3 pixel frame: starting at 144 in a 150 pixel
    // bar, it is 3 wide.
    s.Remainder = s.BarWidth - 3 - float(s.NextBlockX);
    if (s.Remainder > 0)
        copyStretched(pc(2), QRectF(s.NextBlockX, 3, s.Remainder, s.BarHeight),
                      QRectF(0, 0, s.BlockWidth, s.BlockHeight));
    s.BarFull = 1;
}

void Xp_ProgressBar::StepMarquee()
{
    DrawingState &s = m_state;
    const qint16 p = qint16(s.MarqueeState);
    s.MarqueeX = p;
    const float slice = s.BlockWidth / 2;
    const QRectF whole(0, 0, s.BlockWidth, s.BlockHeight);

    // Erases the slice the previous step left behind. Positions 2 and 4 are the starting points,
    // with nothing to erase. This comes before the group, so a slice wider than 5 pixels cannot
    // wipe the new drawing.
    if (p != 2 && p != 4)
        copyStretched(pictures().blank, QRectF(qint16(p - 5), 3, slice, s.BarHeight), whole);

    // Beyond this the group's positions would leave 16 bits; it wraps as at the bar's end.
    const bool fits = p <= std::numeric_limits<qint16>::max() - 20;
    // The three slices stand 5 pixels apart and drop out from the front near the end: at p 134 and
    // width 150 this one is left out, while the two behind it are still drawn.
    if (fits && qint16(p + 20) < s.BarWidth)
        copyStretched(pc(2), QRectF(qint16(p + 10), 3, slice, s.BarHeight), whole);
    if (fits && qint16(p + 10) < s.BarWidth)
        copyStretched(pc(1), QRectF(qint16(p + 5), 3, slice, s.BarHeight), whole);
    if (fits && qint16(p + 5) < s.BarWidth)
        copyStretched(pc(0), QRectF(p, 3, slice, s.BarHeight), whole);

    // At width 150 a group at 147 has reached the end, since 152 is past it; the next step starts
    // again at 2.
    if (!fits || qint16(p + 5) >= s.BarWidth) {
        const float d = s.BarWidth - 3 - p;
        if (d > 0)
            copyStretched(pictures().blank, QRectF(p, 3, d, s.BarHeight), whole);
        s.MarqueeState = 2;
        return;
    }
    s.MarqueeX = qint16(p + 5);
    s.MarqueeState = s.MarqueeX;
}
