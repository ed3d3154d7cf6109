#include "embeddedfonts.h"

#include "windowlayout.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

void registerEmbeddedFonts()
{
    const QDir fonts(QStringLiteral(":/gledost/fonts"));
    QStringList families;
    for (const QString &file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    // The faces stand in for the designed family under its own name, as fontconfig does on
    // Linux, so every control asks for the family the design names.
    if (!families.isEmpty())
        QFont::insertSubstitutions(QString::fromLatin1(windowDesign().fontFamily), families);
}
