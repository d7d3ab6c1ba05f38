#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The nine unit variants: what each shows and which command panels suit it.
namespace Variants {

constexpr int Count = 9;

struct Panels {
    bool para;      // Frm_Para, parameter operations
    bool operation; // Frm_Opration, alarm operations
    bool com21;     // Frm_COM21, protocol V2.1
    bool setAddress; // V2_Cmd(7)
    bool alarmStatus; // V2_Cmd(9)
};

struct Variant {
    QString caption;
    int photo;           // which of the seven photographs
    Panels panels;
    int flashPatterns;   // names the flash-pattern list gets on choosing; 0 leaves it
};

const std::array<Variant, Count> &all();

// The flash-pattern names, in list order (the position is the value sent).
const QStringList &flashPatternNames();

// The photograph files, by photograph number.
QString photoPath(int photo);

} // namespace Variants
