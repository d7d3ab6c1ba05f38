// Renders the console's window, as it starts, into a PNG file.
#include "console/frm_main.h"
#include "platform/text/Fonts.h"
#include "platform/text/QtTranslation.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Counted before QApplication removes Qt's own options, so adding "-platform offscreen" gives
    // argc 4 and exit code 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: alarm-screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    platform::installFonts();
    platform::installQtTranslation();
    frm_main window;
    window.show();
    // Stays 1 if the window is closed before the timer fires.
    int rc = 1;
    // Runs inside exec(), after the event loop has had time to show and paint the window.
    QTimer::singleShot(200, &window, [&] {
        rc = window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return rc;
}
