#pragma once

#include "platform/text/Fonts.h"
#include "platform/text/QtTranslation.h"

#include <QApplication>
#include <QTest>

// Like QTEST_MAIN, with the fonts and Qt translation the program installs and
// the offscreen platform unless the caller chose another.
#define ALARM_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication app(argc, argv);                                                              \
        platform::installFonts();                                                                  \
        platform::installQtTranslation();                                                          \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
