#include "accessiblenames.h"

#include "letterboard.h"

#include <QStringList>
#include <QWidget>

#include <stdexcept>

namespace {

struct AccessibleName
{
    const char *name;
    int index; // -1 for a control that stands alone
    const char16_t *text;
};

const AccessibleName names[] = {
    {"Frame2", -1, u"Цветове: палитра за цвета на текста или на фона"},
    {"Frame3", -1, u"Начертание на шрифта"},
    {"List1", -1, u"Последните осем реда"},
    {"List2", 3, u"Раз.: разредка, ширина на клетките на буквите в туипове"},
    {"List2", 1, u"Вис.: височина на шрифта на редовете в пунктове"},
    {"List2", 0, u"Време: интервал между промените в милисекунди"},
    {"List2", 2, u"Цветове на палитрата"},
    {"Text1", 0, u"Текст за типографията"},
    // Each name starts with the caption a user sees, so that one who sees "B" can say "B".
    {"Option1", 0, u"Текст – цвят на редовете"},
    {"Option1", 1, u"Фон – цвят на фона на редовете"},
    {"Option2", 0, u"R – нормален"},
    {"Option2", 1, u"B – получер"},
    {"Option2", 2, u"I – курсив"},
    {"Option2", 3, u"U – подчертан"},
    {"Option2", 4, u"BU – получер и подчертан"},
    {"Option2", 5, u"IU – подчертан курсив"},
    {"Option2", 6, u"BI – получер курсив"},
};

} // namespace

void nameControls(const FormControls &controls)
{
    for (const AccessibleName &entry : names) {
        QWidget *widget = controls.named(QString::fromLatin1(entry.name), entry.index);
        if (widget == nullptr)
            throw std::logic_error(std::string("no control to name: ") + entry.name);
        widget->setAccessibleName(QString::fromUtf16(entry.text));
    }
    // A cell is a check box named by its letter, checked while the letter shows; a counter says
    // whose letter it counts and how often, as it stands whenever a reader asks.
    const ControlArray<Label> &letters = controls.letterCells();
    const ControlArray<Label> &counters = controls.counterCells();
    for (std::int16_t i = 0; i < letters.count(); ++i) {
        const Label *letter = &letters(i);
        const Label *counter = &counters(i);
        letters(i).setCheckedSource([letter] { return isShown(*letter); });
        counters(i).setControlledBy(letter);
        counters(i).setSpokenNameSource([letter, counter] {
            return QStringLiteral("Брояч на ") + letter->caption() + QStringLiteral(": ")
                   + counter->caption();
        });
    }
    // The paragraph list's lines are heard as spokenLine() words them, and its newest is last.
    ListBox &lines = controls.lineList();
    lines.setSpokenItemSource(spokenLine);
    lines.setNewestLast(true);
    // The size list starts with nothing chosen; on entry it says the size the lines have.
    controls.sizeList().setValueInForceSource(
        [&lines] { return QString::number(lines.font().pointSizeF()); });
}

QString spokenLine(const QString &line)
{
    QStringList shown;
    QStringList hidden;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u' ')
            hidden << QString(QChar(static_cast<char16_t>(u'A' + i)));
        else
            shown << QString(line[i]);
    }
    const bool sayShown = shown.size() <= hidden.size();
    const QStringList &said = sayShown ? shown : hidden;
    QString words = (sayShown ? QStringLiteral("видими ") : QStringLiteral("скрити "))
                    + QString::number(said.size());
    if (!said.isEmpty())
        words += QStringLiteral(": ") + said.join(QStringLiteral(", "));
    return words;
}
