#include "platform/text/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace platform {
namespace {

// qtbase holds the message box and platform theme texts; the qt_ catalogue
// would only add modules the program does not use.
const QString catalogue = QStringLiteral("qtbase_zh_CN");

} // namespace

bool installQtTranslation()
{
    return installQtTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool installQtTranslation(const QString &directory)
{
    static QPointer<QTranslator> installed;
    delete installed; // its destructor takes it out of the application

    auto translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(catalogue, directory)) {
        delete translator;
        qWarning("%s not found: Qt's own texts stay English",
                 qUtf8Printable(QDir(directory).filePath(catalogue + QStringLiteral(".qm"))));
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace platform
