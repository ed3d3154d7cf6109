#pragma once

#include "colorbutton.h"
#include "controlarray.h"
#include "listbox.h"
#include "optionbutton.h"

#include <cstdint>

// The palette's buttons stand six to a column.
inline constexpr int PaletteRows = 6;
inline constexpr std::int16_t PaletteButtons = 36;

// Just the controls the palette may change.
struct PaletteControls
{
    ControlArray<ColorButton> &buttons;
    const ListBox &colorList;                  // item i is button i's colour, a decimal
    const ControlArray<OptionButton> &targets; // 0 text colour, 1 background
    ListBox &lineList;
};

// The grid of colour buttons, built once from the first one and the colour list, and what a
// click on one of them does to the paragraph list.
class ColorPalette
{
public:
    explicit ColorPalette(const PaletteControls &controls);

    void BuildPalette();
    void Command1_Click(std::int16_t Index);

    // Names every button by its colour, for a screen reader and as its tooltip. Shown, the
    // tooltip also gives the colour's contrast with the list's other colour as it is then. A
    // press tells the reader what it did ("Текст: червено"), and each target option's name
    // says the colour it has been given.
    void nameButtons();
    QString toolTipFor(std::int16_t button) const;

private:
    PaletteControls c_;
    QString targetNames_[2]; // the target options' own names, before any colour is given
};
