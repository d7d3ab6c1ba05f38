/*
 * Turns 32-bit colour values into RGB values or QColor objects and back. A value is either plain
 * RGB or a system colour index, which is mapped to a palette group and role and then looked up in
 * a palette. The overloads without a palette use the application's palette at the moment of the
 * call, so nothing is cached and a later palette change shows in the next call.
 */
#include "platform/color/OleColor.h"

#include <QGuiApplication>

namespace platform {

// Several indexes share one entry because the palette has fewer roles: ActiveCaption, Highlight
// and MenuHighlight all give the active Highlight colour. The mapping therefore cannot be
// reversed.
std::optional<OleColor::PaletteEntry> OleColor::paletteEntry(int index)
{
    using P = QPalette;
    switch (index) {
    case ScrollBar: return PaletteEntry{P::Active, P::Button};
    case Background: return PaletteEntry{P::Active, P::Dark};
    case ActiveCaption: return PaletteEntry{P::Active, P::Highlight};
    case InactiveCaption: return PaletteEntry{P::Inactive, P::Mid};
    case Menu: return PaletteEntry{P::Active, P::Window};
    case Window: return PaletteEntry{P::Active, P::Base};
    case WindowFrame: return PaletteEntry{P::Active, P::Shadow};
    case MenuText: return PaletteEntry{P::Active, P::WindowText};
    case WindowText: return PaletteEntry{P::Active, P::Text};
    case CaptionText: return PaletteEntry{P::Active, P::HighlightedText};
    case ActiveBorder: return PaletteEntry{P::Active, P::Window};
    case InactiveBorder: return PaletteEntry{P::Inactive, P::Window};
    case AppWorkspace: return PaletteEntry{P::Active, P::Mid};
    case Highlight: return PaletteEntry{P::Active, P::Highlight};
    case HighlightText: return PaletteEntry{P::Active, P::HighlightedText};
    case ButtonFace: return PaletteEntry{P::Active, P::Button};
    case ButtonShadow: return PaletteEntry{P::Active, P::Dark};
    case GrayText: return PaletteEntry{P::Disabled, P::Text};
    case ButtonText: return PaletteEntry{P::Active, P::ButtonText};
    case InactiveCaptionText: return PaletteEntry{P::Inactive, P::WindowText};
    case ButtonHighlight: return PaletteEntry{P::Active, P::Light};
    case DarkShadow3D: return PaletteEntry{P::Active, P::Shadow};
    case Light3D: return PaletteEntry{P::Active, P::Midlight};
    case InfoText: return PaletteEntry{P::Active, P::ToolTipText};
    case InfoBackground: return PaletteEntry{P::Active, P::ToolTipBase};
    case HotLight: return PaletteEntry{P::Active, P::Link};
    case GradientActiveCaption: return PaletteEntry{P::Active, P::Highlight};
    case GradientInactiveCaption: return PaletteEntry{P::Inactive, P::Mid};
    case MenuHighlight: return PaletteEntry{P::Active, P::Highlight};
    case MenuBar: return PaletteEntry{P::Active, P::Window};
    default: return std::nullopt;
    }
}

std::optional<quint32> OleColor::translate(quint32 oleColor, const QPalette &palette)
{
    // The top byte decides the kind: 0x000000FF is plain red and returns as it is, while
    // 0x8000000F has top byte 0x80 and index 15, ButtonFace, so it becomes the active Button
    // colour.
    const quint32 top = oleColor >> 24;
    if (top == 0)
        return oleColor;
    // Only the low byte may name the system colour; other bits make it unknown.
    if (top != 0x80 || (oleColor & 0x00FFFF00u) != 0)
        return std::nullopt;
    const std::optional<PaletteEntry> entry = paletteEntry(int(oleColor & 0xFFu));
    if (!entry)
        return std::nullopt;
    return fromQColor(palette.color(entry->group, entry->role));
}

std::optional<quint32> OleColor::translate(quint32 oleColor)
{
    return translate(oleColor, QGuiApplication::palette());
}

QColor OleColor::toQColor(quint32 oleColor, const QPalette &palette)
{
    const std::optional<quint32> value = translate(oleColor, palette);
    if (!value)
        return {};
    // Red sits in the low byte, the reverse of QRgb, so the channels are taken apart one by one:
    // 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(*value & 0xFF), int(*value >> 8 & 0xFF), int(*value >> 16 & 0xFF));
}

QColor OleColor::toQColor(quint32 oleColor)
{
    return toQColor(oleColor, QGuiApplication::palette());
}

quint32 OleColor::fromQColor(const QColor &color)
{
    // The result 0 is also plain black, so callers that must tell the two apart have to test
    // isValid() themselves.
    if (!color.isValid())
        return 0;
    const QRgb value = color.rgb();
    return rgb(qRed(value), qGreen(value), qBlue(value));
}

} // namespace platform
