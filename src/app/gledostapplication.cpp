#include "gledostapplication.h"

#include <QLibraryInfo>
#include <QLocale>

GledostApplication::GledostApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("gledost"));
    // The program is Bulgarian whatever the system's language, and so are Qt's own strings:
    // the text panel's context menu, for one. Without the translation installed they stay English.
    if (qtTranslator_.load(QLocale(QLocale::Bulgarian, QLocale::Bulgaria), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTranslator_);
}

bool GledostApplication::notify(QObject *receiver, QEvent *event) noexcept
{
    // noexcept: an exception that reaches here calls std::terminate, which reports it.
    return QApplication::notify(receiver, event);
}
