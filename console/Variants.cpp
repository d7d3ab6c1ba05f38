/*
 * Holds the fixed tables for the product variants: their data, the names of the flash patterns and
 * the picture files. Each table is a static local, set up on first use, and is addressed by
 * position.
 */
#include "console/Variants.h"

namespace Variants {

const std::array<Variant, Count> &all()
{
    // The order is that of the Opt_Pro options. Names occur twice, so a variant must be found by
    // its index. The number after the name selects the picture, which is why rows 4 and 7 share
    // one, as do rows 5 and 6.
    static const std::array<Variant, Count> variants{{
        {QStringLiteral("方形USB接口"), 0, {true, true, false, false, true}, 0},
        {QStringLiteral("方形串口RS232接口"), 1, {true, true, false, true, false}, 0},
        {QStringLiteral("方形RS485接口"), 2, {true, true, false, true, false}, 0},
        {QStringLiteral("圆形USB接口"), 3, {true, true, false, false, true}, 0},
        {QStringLiteral("圆形RS485接口"), 4, {true, true, false, true, false}, 0},
        {QStringLiteral("圆形无线型"), 5, {false, false, false, true, false}, 0},
        {QStringLiteral("圆形USB接口"), 5, {false, false, false, false, true}, 0},
        {QStringLiteral("圆形RS485接口"), 4, {true, true, true, true, false}, 6},
        {QStringLiteral("扁圆形RS485接口"), 6, {true, true, true, true, false}, 8},
    }};
    return variants;
}

const QStringList &flashPatternNames()
{
    // Eight names at positions 0 to 7, the range Explanations::playFrame gives for the flash byte.
    static const QStringList names{
        QStringLiteral("不闪"),     QStringLiteral("旋转极慢"), QStringLiteral("旋转慢速"), QStringLiteral("旋转稍快"),
        QStringLiteral("旋转快速"), QStringLiteral("旋转最快"), QStringLiteral("一长两短"), QStringLiteral("一长一短"),
    };
    return names;
}

QString photoPath(int photo)
{
    // The argument must be 0 to 6 and is the position here, not the variant's index: 4 gives
    // ":/console/photo4_7.jpg".
    static const char *const files[] = {"photo0.jpg", "photo1.jpg",   "photo2.jpg", "photo3.jpg",
                                        "photo4_7.jpg", "photo5_6.jpg", "photo8.jpg"};
    return QStringLiteral(":/console/") + QLatin1String(files[photo]);
}

} // namespace Variants
