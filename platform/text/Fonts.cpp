/*
 * Registers an ordered list of substitute families for two face names, tried when the named face
 * is missing, then sets the default font.
 */
#include "platform/text/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace platform {

void installFonts()
{
    const QStringList song{QStringLiteral("AR PL SungtiL GB"), QStringLiteral("Droid Sans Fallback")};
    for (const QString &face : {QStringLiteral("宋体"), QStringLiteral("SimSun")})
        QFont::insertSubstitutions(face, song);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    QApplication::setFont(font);
}

} // namespace platform
