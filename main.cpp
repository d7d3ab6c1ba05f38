#include "console/frm_main.h"
#include "platform/text/Fonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::installFonts();
    frm_main window;
    window.show();
    return app.exec();
}
