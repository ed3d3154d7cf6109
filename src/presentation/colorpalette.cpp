#include "colorpalette.h"

#include "ui/numbers.h"

namespace {
constexpr std::int16_t ColourList = 2;
} // namespace

ColorPalette::ColorPalette(const PaletteControls &controls) : c_(controls)
{
}

void ColorPalette::BuildPalette()
{
    const ColorButton &first = c_.Command1(0);
    for (std::int16_t i = 1; i < PaletteButtons; ++i) {
        ColorButton &button = c_.Command1.load(i);
        const int column = i / PaletteRows;
        const int row = i % PaletteRows;
        const double dx = column * first.width();
        const double dy = row * first.height();
        button.setTop(first.top() + dy);
        button.setLeft(first.left() + dx);
        button.setVisible(true);
        const std::int32_t colour = toInt32(leadingNumber(c_.List2(ColourList).itemText(i)));
        button.setBackColor(static_cast<EncodedColor>(colour));
    }
}

void ColorPalette::Command1_Click(std::int16_t Index)
{
    const EncodedColor colour = c_.Command1(Index).backColor();
    if (c_.Option1(0).isSelected())
        c_.List1.setForeColor(colour);
    else
        c_.List1.setBackColor(colour);
}
