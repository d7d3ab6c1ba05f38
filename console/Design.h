#pragma once

#include <QString>

#include <vector>

// The main window as designed: every control with its kind, container,
// caption, place and size in twips, tab order, font and colours. The window
// is built from this table alone.
namespace Design {

enum class Kind { Panel, Label, Option, Picture, DropList, EditList, Button, TextBox, LogBox, Frame, CheckBox, VScroll };
enum class Font { Default, Bold9, Regular10_5, Bold12, Bold14_25 };

constexpr int NoColour = -1;
constexpr int NoTab = -1;

struct Control {
    QString name;   // "Opt_Pro(3)" for an element of a control array
    Kind kind;
    QString parent; // empty: the window itself
    QString caption;
    int left, top, width, height; // twips, inside the container
    int tab = NoTab;
    Font font = Font::Default;
    int background = NoColour; // 0xRRGGBB
    int foreground = NoColour;
    bool centred = false;
    bool checked = false;
    bool hidden = false;
    int minimum = 0, maximum = 0, value = 0; // scroll bars
};

const std::vector<Control> &controls();

// 15 twips make one pixel at 96 dots per inch; the design's few odd values
// round to the nearest pixel.
constexpr int px(int twips)
{
    return (twips * 2 + 15) / 30;
}

inline constexpr int ClientWidth = 13950;
inline constexpr int ClientHeight = 8775;

} // namespace Design
