#include "gledostapplication.h"

#include <QLibraryInfo>
#include <QLocale>

GledostApplication::GledostApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("gledost"));
    // Docks group the window under the desktop entry's icon.
    setDesktopFileName(QStringLiteral("org.example.gledost"));
    // The program is Bulgarian whatever the system's language, and so are Qt's own strings:
    // the text panel's context menu, for one. They come from Qt's translations or, where the
    // program brings its own, from its folder (on Windows) or its resources (in a web page).
    // Without them they stay English.
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    for (const QString &folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  applicationDirPath() + QStringLiteral("/translations"),
                                  QStringLiteral(":/gledost/translations")}) {
        if (qtTranslator_.load(bulgarian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            installTranslator(&qtTranslator_);
            break;
        }
    }
}

bool GledostApplication::notify(QObject *receiver, QEvent *event) noexcept
{
    // noexcept: an exception that reaches here calls std::terminate, which reports it.
    return QApplication::notify(receiver, event);
}
