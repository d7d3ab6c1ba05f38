/*
 * Creates the application object first, installs fonts and Qt's translation before the window is
 * built, then runs the event loop.
 */
#include "console/frm_main.h"
#include "platform/text/Fonts.h"
#include "platform/text/QtTranslation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::installFonts();
    platform::installQtTranslation();
    frm_main window;
    window.show();
    return app.exec();
}
