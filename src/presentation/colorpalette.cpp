/*
 * Lays out a grid of colour buttons, gives each a spoken name and tooltip, and applies a pressed
 * button's colour to the paragraph list. BuildPalette has to run before nameButtons, which names
 * only the buttons that exist by then. Clicks work without names, but then nothing is announced.
 */
#include "colorpalette.h"

#include "announcer.h"
#include "contrast.h"
#include "palettenames.h"

#include "numbers.h"

#include <QLocale>

ColorPalette::ColorPalette(const PaletteControls &controls) : c_(controls)
{}

void ColorPalette::nameButtons()
{
    for (std::int16_t k = 0; k < 2; ++k)
        targetNames_[k] = c_.targets(k).accessibleName();
    Announcer::of(c_.buttons(0));
    for (std::int16_t i = 0; i < c_.buttons.count(); ++i) {
        ColorButton &button = c_.buttons(i);
        const QString name = QString::fromUtf16(PaletteColorNames[i]);
        button.setAccessibleName(name);
        button.setToolTip(name);
        // The lambda keeps this object's address, so the palette must outlive any tooltip request.
        button.setToolTipSource([this, i] { return toolTipFor(i); });
    }
}

QString ColorPalette::toolTipFor(std::int16_t button) const
{
    // The list's colours as the list itself resolves them, and the button's by the same rule.
    const QColor color = c_.lineList.screenColor(c_.buttons(button).backColor());
    // A button is judged as the colour it would become: as text against the list's background,
    // otherwise as background against the list's text.
    const bool forText = c_.targets(0).isSelected();
    const QColor other =
        c_.lineList.screenColor(forText ? c_.lineList.backColor() : c_.lineList.foreColor());
    // The Bulgarian locale writes a decimal comma, matching the fixed "4,5" below: 21 reads
    // "21,0".
    const QString ratio = QLocale(QLocale::Bulgarian).toString(contrastRatio(color, other), 'f', 1);
    return QString::fromUtf16(PaletteColorNames[button]) + QStringLiteral(" – контраст ") + ratio
           + (forText ? QStringLiteral(":1 с фона") : QStringLiteral(":1 с текста"))
           + QStringLiteral(" (за четене е нужен поне 4,5:1)");
}

void ColorPalette::BuildPalette()
{
    // This reference survives the loads below, because the array stores pointers and its growth
    // moves no button.
    const ColorButton &first = c_.buttons(0);
    for (std::int16_t i = 1; i < PaletteButtons; ++i) {
        // load accepts only the next free index, so the array must hold just button 0 here; a
        // second run throws.
        ColorButton &button = c_.buttons.load(i);
        // Columns fill first: i = 8 gives column 1, row 2.
        const int column = i / PaletteRows;
        const int row = i % PaletteRows;
        const double dx = column * first.widthTwips();
        const double dy = row * first.heightTwips();
        button.setTopTwips(first.topTwips() + dy);
        button.setLeftTwips(first.leftTwips() + dx);
        button.setVisible(true);
        const std::int32_t color = toInt32(leadingNumber(c_.colorList.itemText(i)));
        button.setBackColor(static_cast<EncodedColor>(color));
    }
}

void ColorPalette::Command1_Click(std::int16_t Index)
{
    ColorButton &button = c_.buttons(Index);
    const EncodedColor color = button.backColor();
    // With neither option selected, the background is the target.
    const std::int16_t target = c_.targets(0).isSelected() ? 0 : 1;
    if (target == 0)
        c_.lineList.setForeColor(color);
    else
        c_.lineList.setBackColor(color);

    // What a reader hears of it, where the palette has been named.
    OptionButton &option = c_.targets(target);
    if (targetNames_[target].isEmpty())
        return;
    const QString name = QString::fromUtf16(PaletteColorNames[Index]);
    // Starting from the stored name makes a later colour replace the earlier one instead of piling
    // up behind it.
    option.setAccessibleName(targetNames_[target] + QStringLiteral(": ") + name);
    Announcer::say(button, option.text() + QStringLiteral(": ") + name);
}
