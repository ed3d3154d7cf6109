#include "accessiblenames.h"

#include "letterboard.h"

#include <QStringList>
#include <QWidget>

#include <utility>

void nameControls(const FormControls &controls)
{
    const std::pair<QWidget *, const char16_t *> names[] = {
        {&controls.paletteFrame(), u"Цветове: палитра за цвета на текста или на фона"},
        {&controls.styleFrame(), u"Начертание на шрифта"},
        {&controls.lineList(), u"Последните осем реда"},
        {&controls.spacingList(), u"Раз.: разредка, ширина на клетките на буквите в туипове"},
        {&controls.sizeList(), u"Вис.: височина на шрифта на редовете в пунктове"},
        {&controls.speedList(), u"Време: интервал между промените в милисекунди"},
        {&controls.paletteColorList(), u"Цветове на палитрата"},
        {&controls.referenceText(), u"Текст за типографията"},
        // Each name starts with the caption a user sees, so that one who sees "B" can say "B".
        {&controls.colorTarget(0), u"Текст – цвят на редовете"},
        {&controls.colorTarget(1), u"Фон – цвят на фона на редовете"},
        {&controls.styleChoice(0), u"R – нормален"},
        {&controls.styleChoice(1), u"B – получер"},
        {&controls.styleChoice(2), u"I – курсив"},
        {&controls.styleChoice(3), u"U – подчертан"},
        {&controls.styleChoice(4), u"BU – получер и подчертан"},
        {&controls.styleChoice(5), u"IU – подчертан курсив"},
        {&controls.styleChoice(6), u"BI – получер курсив"},
    };
    for (const auto &[control, name] : names)
        control->setAccessibleName(QString::fromUtf16(name));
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
