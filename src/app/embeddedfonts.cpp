#include "embeddedfonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void registerEmbeddedFonts(const QString &designedFamily)
{
    const QDir fonts(QStringLiteral(":/gledost/fonts"));
    QStringList families;
    for (const QString &file : fonts.entryList(QDir::Files)) {
        // Told by its suffix, not by a name filter: a filter is a regular expression, whose
        // first use costs a web page about 20 ms of its start.
        if (!file.endsWith(u".ttf"))
            continue;
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    // The faces stand in for the designed family under its own name, as fontconfig does on
    // Linux, so every control asks for the family the design names.
    if (!families.isEmpty())
        QFont::insertSubstitutions(designedFamily, families);
}
