#pragma once

#include <QColor>
#include <QPalette>

#include <optional>

namespace platform {

// The 32-bit colour values of the window's design and of the container
// control: either a plain RGB value laid out 0x00BBGGRR, or a reference to a
// system colour, 0x80000000 | index. System colours come from the current
// application palette, so a reference follows the palette wherever it is
// resolved.
class OleColor {
public:
    // Windows system colour indexes; 25 is unused there and stays unknown here.
    enum SystemColor : quint8 {
        ScrollBar = 0,
        Background = 1,
        ActiveCaption = 2,
        InactiveCaption = 3,
        Menu = 4,
        Window = 5,
        WindowFrame = 6,
        MenuText = 7,
        WindowText = 8,
        CaptionText = 9,
        ActiveBorder = 10,
        InactiveBorder = 11,
        AppWorkspace = 12,
        Highlight = 13,
        HighlightText = 14,
        ButtonFace = 15,
        ButtonShadow = 16,
        GrayText = 17,
        ButtonText = 18,
        InactiveCaptionText = 19,
        ButtonHighlight = 20,
        DarkShadow3D = 21,
        Light3D = 22,
        InfoText = 23,
        InfoBackground = 24,
        HotLight = 26,
        GradientActiveCaption = 27,
        GradientInactiveCaption = 28,
        MenuHighlight = 29,
        MenuBar = 30,
    };

    static constexpr quint32 SystemColorFlag = 0x80000000u;

    static constexpr quint32 rgb(int red, int green, int blue)
    {
        return quint32(red & 0xFF) | quint32(green & 0xFF) << 8 | quint32(blue & 0xFF) << 16;
    }
    static constexpr quint32 system(SystemColor index) { return SystemColorFlag | index; }

    // The palette entry a system colour index stands for; nullopt for an
    // index Windows does not define.
    struct PaletteEntry {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    static std::optional<PaletteEntry> paletteEntry(int index);

    // The RGB value 0x00BBGGRR of an OLE colour: a plain RGB value comes back
    // unchanged, a system-colour reference as the palette's colour. Anything
    // else (unknown index, palette-index or other top bytes) does not
    // translate.
    static std::optional<quint32> translate(quint32 oleColor, const QPalette &palette);
    static std::optional<quint32> translate(quint32 oleColor);

    // The colour to draw with, resolved now; an invalid QColor when the value
    // does not translate, which the drawing code treats as a refused colour.
    static QColor toQColor(quint32 oleColor, const QPalette &palette);
    static QColor toQColor(quint32 oleColor);

    // The plain RGB value of a colour (alpha dropped); an invalid colour gives 0.
    static quint32 fromQColor(const QColor &color);
};

} // namespace platform
