#include "controls/container/XPContainer.h"

#include "controls/container/XPContainerAccessible.h"
#include "platform/color/OleColor.h"

#include <QAccessible>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

using platform::OleColor;

// The header strip: shows the strip surface the container draws and passes
// its mouse activity on as the container's events.
class XPContainer::Strip : public QWidget {
public:
    // The owner is also the Qt parent and deletes the strip, so the plain pointer needs no
    // ownership handling.
    explicit Strip(XPContainer *owner) : QWidget(owner), m_owner(owner)
    {
        // Qt no longer clears the background with this attribute, so paintEvent must cover every
        // pixel itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // MouseMove is raised without a button held as well.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QImage &surface = m_owner->m_stripSurface;
        // The image can lag behind the widget's size or be null; the fill gives the pixels it does
        // not cover a defined colour.
        if (surface.size() != size())
            painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.drawImage(0, 0, surface);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        // A move reports all the buttons held, from buttons(), while press and release report the
        // single button that changed, from button().
        m_owner->emitMouse(MoveEvent, buttonsOf(event->buttons()), shiftOf(event->modifiers()), event->position());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Buttons other than left, right and middle map to 0, and their presses and releases raise
        // no event.
        if (const short button = buttonsOf(event->button()))
            m_owner->emitMouse(DownEvent, button, shiftOf(event->modifiers()), event->position());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (const short button = buttonsOf(event->button()))
            m_owner->emitMouse(UpEvent, button, shiftOf(event->modifiers()), event->position());
    }
    // The second press of a double click is a double click, not a MouseDown;
    // QWidget would otherwise hand it to mousePressEvent.
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }

private:
    // The values are bit flags: left and right held together give 1 + 2 = 3. A single button
    // converts to a one-flag set, so presses and moves share this function.
    static short buttonsOf(Qt::MouseButtons buttons)
    {
        short result = 0;
        if (buttons & Qt::LeftButton)
            result |= 1;
        if (buttons & Qt::RightButton)
            result |= 2;
        if (buttons & Qt::MiddleButton)
            result |= 4;
        return result;
    }
    // The flags add up as for the buttons: Ctrl with Alt gives 2 + 4 = 6.
    static short shiftOf(Qt::KeyboardModifiers modifiers)
    {
        short result = 0;
        if (modifiers & Qt::ShiftModifier)
            result |= 1;
        if (modifiers & Qt::ControlModifier)
            result |= 2;
        if (modifiers & Qt::AltModifier)
            result |= 4;
        return result;
    }

    XPContainer *m_owner;
};

// The caption: it has no mouse handling of its own, and what happens over it
// must not reach the strip beneath, so it takes every button and drag event.
// A drag that began on it stays with it, as Qt grabs the mouse for it.
class XPContainer::CaptionLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // An ignored mouse event goes on to the parent widget, here the strip; accepting it ends it at
    // the caption.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
};

namespace {

// The one-pixel offsets leave the container's outline visible beside and above the strip.
constexpr int StripLeft = 1;
constexpr int StripTop = 1;
constexpr int StripHeight = 23;
// The body starts below the strip: its top 1 plus its height 23.
constexpr int BodyTop = 24;

// Each drawing step passes through this check, so a zero-sized control or an untranslatable colour
// makes drawing report failure instead of touching pixels.
bool isDrawable(const QImage &surface, const QColor &colour)
{
    return !surface.isNull() && colour.isValid();
}

// Lines cover both end points and are clipped to the surface.
bool drawLine(QImage &surface, int x0, int y0, int x1, int y1, const QColor &colour)
{
    if (!isDrawable(surface, colour))
        return false;
    // The end points may come in either order. A QRect built from two points includes both, so x 0
    // to 4 covers five pixels; callers may pass an end one past the edge, as clipping removes it.
    const QRect line = QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)))
                           .intersected(surface.rect());
    if (x0 != x1 && y0 != y1)
        return false; // only straight lines are ever drawn
    const QRgb value = colour.rgb();
    // A line wholly outside the surface clips to an empty rectangle, so the loop does not run and
    // the result is still true.
    for (int y = line.top(); y <= line.bottom(); ++y) {
        // The cast relies on the surface being Format_RGB32, with one 32-bit value per pixel;
        // another image format would break it.
        QRgb *row = reinterpret_cast<QRgb *>(surface.scanLine(y));
        std::fill(row + line.left(), row + line.right() + 1, value);
    }
    return true;
}

// The first side that fails stops the rest. All four are straight, so only a null surface or an
// invalid colour can cause that.
bool drawRectOutline(QImage &surface, int x0, int y0, int x1, int y1, const QColor &colour)
{
    return drawLine(surface, x0, y0, x1, y0, colour) && drawLine(surface, x0, y1, x1, y1, colour)
           && drawLine(surface, x0, y0, x0, y1, colour) && drawLine(surface, x1, y0, x1, y1, colour);
}

} // namespace

// The values follow the field order of ThemeColors and have blue in the high byte: 0xF7E0D3 is red
// 211, green 224, blue 247. The first row equals the Default constants, so theme 0 and a fresh
// control look alike; change both together.
const XPContainer::ThemeColors XPContainer::Themes[ThemeCount] = {
    {0xF7E0D3, 0xEDC5A7, 0xFCF4EF, 0xFAE8DC, 0xDCC1AD, 0x7B2D02},
    {0xECDCD3, 0xDABAA8, 0xF8F2EF, 0xF1E5DD, 0xD6B4A0, 0x4B2A17},
    {0xD8E5C8, 0xB1CB92, 0xF1F5EB, 0xE1EBD5, 0xAAC688, 0x213B00},
    {0xE0EAE8, 0xC2D6D1, 0xF4F8F7, 0xE7EFED, 0xBCD3CD, 0x324741},
    {0xF1E3C8, 0xE4C992, 0xFAF5EB, 0xF5EAD5, 0xE2C488, 0x553900},
    {0xDAF2E3, 0xB5E5C8, 0xF1FAF5, 0xE3F5EA, 0xAEE3C3, 0x245738},
    {0xD2E2FD, 0xA7C6FA, 0xEFF5FE, 0xDDE9FD, 0x9FC0FA, 0x16366D},
    {0xE3E3D6, 0xC9C9AE, 0xF5F5F0, 0xEAEAE0, 0xC4C4A6, 0x39391D},
    {0xEAD7DF, 0xD5B0BF, 0xF7F1F3, 0xEFE1E6, 0xD1A9B9, 0x46202F},
    {0xD6D2FB, 0xAEA6F8, 0xF0EFFE, 0xE0DDFC, 0xA79EF7, 0x1D156A},
    {0xECEAE9, 0xD9D6D3, 0xF8F7F7, 0xF1EFEE, 0xD6D2CF, 0x4A4744},
    {0xE4FAFC, 0xB9EEF4, 0xEEFCFD, 0xDCF7FA, 0x95E1EA, 0x66D5E1},
};

XPContainer::XPContainer(QWidget *parent)
    : hosting::HostedControl(parent), Picture1(new Strip(this)), Label1(new CaptionLabel(Picture1)),
      Picture2(new QWidget(this))
{
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(XPContainerAccessible::create);
        return true;
    }();

    // Created first, the strip stays below every control the host adds.
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(StripLeft, StripTop, 161, StripHeight);

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    // The Song face at 9 pt draws from bitmaps on Windows: no smoothing.
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    Label1->setFont(font);
    QPalette labelPalette = Label1->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(labelPalette);
    Label1->setText(m_Caption);
    Label1->setGeometry(10, 5, 77, 12);
    Label1->adjustSize();

    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(0, BodyTop, 161, 102);
    Picture2->hide();

    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(DesignWidth, DesignHeight);
}

// A value that does not translate is kept all the same. DrawGradient then refuses it and the body
// shows the plain background fill.
void XPContainer::setBackDarkColor(quint32 New_BackDarkColor)
{
    store(m_BackDarkColor, New_BackDarkColor, QStringLiteral("BackDarkColor"));
}

void XPContainer::setBackLightColor(quint32 New_BackLightColor)
{
    store(m_BackLightColor, New_BackLightColor, QStringLiteral("BackLightColor"));
}

void XPContainer::setBorderColor(quint32 New_BorderColor)
{
    store(m_BorderColor, New_BorderColor, QStringLiteral("BorderColor"));
}

void XPContainer::setCaption(const QString &New_Caption)
{
    const bool renamed = New_Caption != m_Caption;
    store(m_Caption, New_Caption, QStringLiteral("Caption"));
    // The caption is the accessible name; the event is built only for a listening reader.
    if (renamed && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// With a value that does not translate, the strip keeps the gradient it had, unlike the body,
// which is cleared at each redraw.
void XPContainer::setHeaderDarkColor(quint32 New_HeaderDarkColor)
{
    store(m_HeaderDarkColor, New_HeaderDarkColor, QStringLiteral("HeaderDarkColor"));
}

void XPContainer::setHeaderLightColor(quint32 New_HeaderLightColor)
{
    store(m_HeaderLightColor, New_HeaderLightColor, QStringLiteral("HeaderLightColor"));
}

// 0 shows the header strip; any other value hides it and extends the body gradient over the whole
// control.
void XPContainer::setStyle(qint32 New_Style)
{
    store(m_Style, New_Style, QStringLiteral("Style"));
}

void XPContainer::setTextColor(quint32 New_TextColor)
{
    store(m_TextColor, New_TextColor, QStringLiteral("TextColor"));
}

// The number is stored and announced even when it is out of range; the colours then stay as they
// are. A valid theme sets six colours through their setters, so the host gets six more
// notifications and the panel is redrawn six times. Setting a single colour later leaves the theme
// number unchanged.
void XPContainer::setTheme(qint32 New_Theme)
{
    m_Theme = New_Theme;
    emit PropertyChanged(QStringLiteral("Theme"));
    ApplyTheme();
}

QColor XPContainer::backDarkQColor() const { return OleColor::toQColor(m_BackDarkColor); }
// Writing back a system colour that was read through these accessors fixes it to its present RGB
// value, so it no longer follows the palette.
void XPContainer::setBackDarkQColor(const QColor &color) { setBackDarkColor(OleColor::fromQColor(color)); }
QColor XPContainer::backLightQColor() const { return OleColor::toQColor(m_BackLightColor); }
void XPContainer::setBackLightQColor(const QColor &color) { setBackLightColor(OleColor::fromQColor(color)); }
QColor XPContainer::borderQColor() const { return OleColor::toQColor(m_BorderColor); }
void XPContainer::setBorderQColor(const QColor &color) { setBorderColor(OleColor::fromQColor(color)); }
QColor XPContainer::headerDarkQColor() const { return OleColor::toQColor(m_HeaderDarkColor); }
void XPContainer::setHeaderDarkQColor(const QColor &color) { setHeaderDarkColor(OleColor::fromQColor(color)); }
QColor XPContainer::headerLightQColor() const { return OleColor::toQColor(m_HeaderLightColor); }
void XPContainer::setHeaderLightQColor(const QColor &color) { setHeaderLightColor(OleColor::fromQColor(color)); }
QColor XPContainer::textQColor() const { return OleColor::toQColor(m_TextColor); }
void XPContainer::setTextQColor(const QColor &color) { setTextColor(OleColor::fromQColor(color)); }

// Assigns the fields directly, without notifying or drawing; the values become visible at the next
// RedrawPanel.
void XPContainer::InitProperties()
{
    m_HeaderLightColor = DefaultHeaderLightColor;
    m_HeaderDarkColor = DefaultHeaderDarkColor;
    m_BackLightColor = DefaultBackLightColor;
    m_BackDarkColor = DefaultBackDarkColor;
    m_BorderColor = DefaultBorderColor;
    m_TextColor = DefaultTextColor;
    m_Caption = QStringLiteral("XPContainer");
    m_Style = 0;
    m_Theme = 0;
}

// The theme number is loaded without applying it, so colours changed individually after a theme
// was chosen survive a save and load. Nothing is drawn or announced here.
void XPContainer::ReadProperties(const hosting::PropertyBag &bag)
{
    // Colours are kept as their 32-bit pattern; references have the top bit set.
    const auto colour = [&bag](const QString &key, quint32 defaultValue) {
        // The bag holds signed integers. 0x80000005 is stored as -2147483643 and converts back to
        // the same bits.
        return quint32(bag.readInt(key, qint32(defaultValue)));
    };
    m_HeaderLightColor = colour(QStringLiteral("HeaderLightColor"), DefaultHeaderLightColor);
    m_HeaderDarkColor = colour(QStringLiteral("HeaderDarkColor"), DefaultHeaderDarkColor);
    m_BackLightColor = colour(QStringLiteral("BackLightColor"), DefaultBackLightColor);
    m_BackDarkColor = colour(QStringLiteral("BackDarkColor"), DefaultBackDarkColor);
    m_BorderColor = colour(QStringLiteral("BorderColor"), DefaultBorderColor);
    m_TextColor = colour(QStringLiteral("TextColor"), DefaultTextColor);
    m_Caption = bag.readString(QStringLiteral("Caption"), QStringLiteral("XPContainer"));
    m_Style = bag.readInt(QStringLiteral("Style"), 0);
    m_Theme = bag.readInt(QStringLiteral("Theme"), 0);
}

// Keys and defaults must match those in ReadProperties, or a saved panel could load with different
// values.
void XPContainer::WriteProperties(hosting::PropertyBag &bag) const
{
    const auto colour = [&bag](const QString &key, quint32 value, quint32 defaultValue) {
        bag.write(key, qint32(value), qint32(defaultValue));
    };
    colour(QStringLiteral("HeaderLightColor"), m_HeaderLightColor, DefaultHeaderLightColor);
    colour(QStringLiteral("HeaderDarkColor"), m_HeaderDarkColor, DefaultHeaderDarkColor);
    colour(QStringLiteral("BackLightColor"), m_BackLightColor, DefaultBackLightColor);
    colour(QStringLiteral("BackDarkColor"), m_BackDarkColor, DefaultBackDarkColor);
    colour(QStringLiteral("BorderColor"), m_BorderColor, DefaultBorderColor);
    colour(QStringLiteral("TextColor"), m_TextColor, DefaultTextColor);
    bag.write(QStringLiteral("Caption"), m_Caption, QStringLiteral("XPContainer"));
    bag.write(QStringLiteral("Style"), m_Style, 0);
    bag.write(QStringLiteral("Theme"), m_Theme, 0);
}

void XPContainer::ApplyTheme()
{
    // Valid numbers run from 0 to ThemeCount - 1, which is 11; the test keeps the table index in
    // range.
    if (m_Theme < 0 || m_Theme >= ThemeCount)
        return;
    const ThemeColors &theme = Themes[m_Theme];
    setHeaderLightColor(theme.HeaderLightColor);
    setHeaderDarkColor(theme.HeaderDarkColor);
    setBackLightColor(theme.BackLightColor);
    setBackDarkColor(theme.BackDarkColor);
    setBorderColor(theme.BorderColor);
    setTextColor(theme.TextColor);
}

// Rendering again at each paint picks up palette changes made since the last one. The inner block
// restores the flag before the image is copied.
void XPContainer::paintEvent(QPaintEvent *)
{
    {
        // Repaint the surfaces without asking for another paint.
        const QScopedValueRollback<bool> painting(m_painting, true);
        RedrawPanel();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void XPContainer::resizeEvent(QResizeEvent *)
{
    Layout();
}

void XPContainer::showEvent(QShowEvent *)
{
    Layout();
}

void XPContainer::Layout()
{
    // At zero width, width() - 2 would be negative, so the children keep their last sizes.
    if (width() != 0) {
        const int h = Picture1->height();
        // Integer halves round down: a label 12 high in the 23-pixel strip lands at y 5.
        Label1->move(Label1->x(), (h - Label1->height()) / 2);
        // Two pixels less leaves one for the outline on each side: 165 gives 163. Picture2 copies
        // this width, so the strip must be resized first.
        Picture1->resize(width() - 2, Picture1->height());
        // The 2 stands for the top and bottom outline rows. At height 128 the body gets 128 - 25 =
        // 103 rows, 24 to 126, with the outline at 127.
        Picture2->resize(Picture1->width(), height() - (Picture1->height() + 2));
    }
    RedrawPanel();
}

void XPContainer::RedrawPanel()
{
    ++m_redrawCount;

    // The image is reallocated only when the size changes. An empty control gets a null image,
    // which the drawing functions refuse.
    if (m_surface.size() != size())
        m_surface = size().isEmpty() ? QImage() : QImage(size(), QImage::Format_RGB32);
    if (!m_surface.isNull())
        m_surface.fill(palette().color(backgroundRole()));

    // Comparing first avoids touching the label on every paint, which could itself ask for another
    // repaint.
    if (Label1->text() != m_Caption) {
        Label1->setText(m_Caption);
        Label1->adjustSize();
    }

    // Hiding the strip hides the caption too, as the label is its child.
    if (m_Style != 0) {
        Picture1->hide();
    } else {
        Picture1->show();
        DrawHeaderGradient(m_HeaderLightColor, m_HeaderDarkColor, m_TextColor);
    }
    DrawBodyGradient(m_BackLightColor, m_BackDarkColor);
    // The outline comes last because the body gradient also covers its left column and bottom row.
    DrawBorder(m_BorderColor);

    // Calling update() from within a paint would schedule the next one, and the control would
    // repaint without end.
    if (!m_painting) {
        update();
        Picture1->update();
    }
}

void XPContainer::DrawHeaderGradient(quint32 light, quint32 dark, quint32 textColour)
{
    // The strip keeps what it showed where the gradient is not drawn.
    if (m_stripSurface.size() != Picture1->size()) {
        QImage resized = Picture1->size().isEmpty() ? QImage() : QImage(Picture1->size(), QImage::Format_RGB32);
        if (!resized.isNull()) {
            resized.fill(Picture1->palette().color(QPalette::Button));
            // The old picture is copied over the fill, so it survives if the gradient is refused.
            // The temporary painter ends with this statement, before the image is assigned below.
            QPainter(&resized).drawImage(0, 0, m_stripSurface);
        }
        m_stripSurface = resized;
    }

    // 23 rows have 22 steps between them, so row 0 gets the light colour and row 22 the dark one.
    const int h = Picture1->height();
    if (!DrawGradient(m_stripSurface, light, dark, 0, h - 1, float(h - 1), Picture1->width()))
        return;

    // A system colour is resolved at every repaint, so the caption follows the palette.
    const QColor text = OleColor::toQColor(textColour);
    if (!text.isValid())
        return;
    // Setting a palette triggers a repaint of the label, so doing it unconditionally would make
    // each paint cause another.
    if (Label1->palette().color(QPalette::WindowText) != text) {
        QPalette labelPalette = Label1->palette();
        labelPalette.setColor(QPalette::WindowText, text);
        Label1->setPalette(labelPalette);
    }
}

void XPContainer::DrawBodyGradient(quint32 light, quint32 dark)
{
    // The divisor counts only the body's rows. At height 128 it is 102, so row 126 reaches the
    // dark colour; row 127 goes one step beyond and is covered by the outline.
    if (m_Style == 0)
        DrawGradient(m_surface, light, dark, BodyTop, height() - 1, float(Picture2->height() - 1), Picture2->width());
    else
        DrawGradient(m_surface, light, dark, 0, height() - 1, float(height() - 1), width());
}

void XPContainer::DrawBorder(quint32 colour)
{
    // An untranslatable colour comes out invalid, and the control is then left without an outline.
    const QColor c = OleColor::toQColor(colour);
    const int w = width();
    const int h = height();
    if (!drawRectOutline(m_surface, 0, 0, w - 1, h - 1, c))
        return;
    if (!drawLine(m_surface, 0, h - 1, w, h - 1, c))
        return;
    drawLine(m_surface, w - 1, 0, w - 1, h - 1, c);
}

// Fills rows y0 to y1 from x 0 to x1, going from light to dark in m steps. False means a colour
// was refused or a row could not be drawn; rows drawn before that remain.
bool XPContainer::DrawGradient(QImage &surface, quint32 light, quint32 dark, int y0, int y1, float m, int x1)
{
    const qint32 l = ResolveOleColor(light);
    const qint32 d = ResolveOleColor(dark);
    // -1 marks a failed translation. It cannot be confused with a plain colour, as even white,
    // 0xFFFFFF, is positive.
    if (l == -1 || d == -1)
        return false;
    const short lightRed = RedComponent(l), darkRed = RedComponent(d);
    const short lightGreen = GreenComponent(l), darkGreen = GreenComponent(d);
    const short lightBlue = BlueComponent(l), darkBlue = BlueComponent(d);
    // A single row has no steps to divide by, so it gets no gradient.
    if (m == 0.0f)
        return false;
    // Single precision throughout, as the rows must come out exactly.
    const float stepRed = float(lightRed - darkRed) / m;
    const float stepGreen = float(lightGreen - darkGreen) / m;
    const float stepBlue = float(lightBlue - darkBlue) / m;
    // With red going from 211 to 167 over 22 steps, the step is 2: row 0 has 211, row 11 has 189
    // and row 22 has 167. When the dark component is the larger, the step is negative and the
    // subtraction below raises the value.
    float r = lightRed;
    float g = lightGreen;
    float b = lightBlue;
    for (int y = y0; y <= y1; ++y) {
        // nearbyint under the default rounding mode sends halves to even.
        const int red = int(std::nearbyint(r));
        const int green = int(std::nearbyint(g));
        const int blue = int(std::nearbyint(b));
        // A component beyond a byte is refused, as composing the colour would be.
        if (red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 || blue > 255)
            return false;
        if (!drawLine(surface, 0, y, x1, y, QColor(red, green, blue)))
            return false;
        // The unrounded values are carried from row to row and only the drawn colour is rounded.
        // Computing each row by multiplication instead could change single pixels.
        r -= stepRed;
        g -= stepGreen;
        b -= stepBlue;
    }
    return true;
}

// The three component functions expect a non-negative colour, because % keeps the sign;
// DrawGradient rejects -1 before calling them. For 0xF7E0D3 this one gives 247.
short XPContainer::BlueComponent(qint32 c)
{
    return short(c / 65536 % 256);
}

short XPContainer::GreenComponent(qint32 c)
{
    // Dividing by 256 drops the red byte: 16244947 / 256 is 63456, and 63456 % 256 is 224.
    return short(c / 256 % 256);
}

short XPContainer::RedComponent(qint32 c)
{
    return short(c % 256);
}

// Turns an empty result into -1, so callers test one plain number.
qint32 XPContainer::ResolveOleColor(quint32 colour)
{
    const std::optional<quint32> translated = OleColor::translate(colour);
    return translated ? qint32(*translated) : -1;
}

// During a drag that began on the strip the position can lie outside it, so x and y may be
// negative or exceed its size.
void XPContainer::emitMouse(MouseKind kind, short button, short shift, const QPointF &pos)
{
    const float x = float(pos.x());
    const float y = float(pos.y());
    switch (kind) {
    case MoveEvent: emit MouseMove(button, shift, x, y); break;
    case DownEvent: emit MouseDown(button, shift, x, y); break;
    case UpEvent: emit MouseUp(button, shift, x, y); break;
    }
}

bool XPContainer::isOwnPart(const QObject *object) const
{
    return object == Picture1 || object == Picture2;
}
