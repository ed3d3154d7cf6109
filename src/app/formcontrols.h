#pragma once

#include "colorbutton.h"
#include "controlarray.h"
#include "controlregistry.h"
#include "frame.h"
#include "label.h"
#include "listbox.h"
#include "optionbutton.h"
#include "settinglists.h"
#include "textpanel.h"
#include "timer.h"

#include <cstdint>

// The window's controls by the roles they play. The constructor is the one place that says
// which control of the layout table plays which role.
class FormControls
{
public:
    FormControls(const ControlRegistry &registry, Timer &timer);

    // A control by the name the layout table gives it, "Frame1" or "Label2(3)"; null for a name
    // the window has not.
    QWidget *named(const QString &nameAndIndex) const;

    Label &title() const { return headings_(0); }
    Label &listHeadings() const { return headings_(1); } // "Раз.  Вис.  Време"

    const ControlArray<Label> &letterCells() const { return letterCells_; }
    Label &letterCell(std::int16_t i) const { return letterCells_(i); }
    const ControlArray<Label> &counterCells() const { return counterCells_; }
    Label &counterCell(std::int16_t i) const { return counterCells_(i); } // under letter i
    Frame &letterRowFrame() const { return letterRowFrame_; } // its caption counts the shown

    ListBox &lineList() const { return lineList_; } // the newest lines of the row

    // The setting lists, in the array by the index their handler is given.
    const ControlArray<ListBox> &settingListArray() const { return settingLists_; }
    ListBox &speedList() const { return settingLists_(SettingList::Speed); }
    ListBox &sizeList() const { return settingLists_(SettingList::Size); }
    ListBox &paletteColorList() const { return settingLists_(SettingList::PaletteColors); }
    ListBox &spacingList() const { return settingLists_(SettingList::CellWidth); }

    Frame &styleFrame() const { return styleFrame_; }
    const ControlArray<OptionButton> &styleChoices() const { return styleChoices_; }
    OptionButton &styleChoice(std::int16_t k) const { return styleChoices_(k); } // R, B, … BI

    Frame &paletteFrame() const { return paletteFrame_; }
    ControlArray<ColorButton> &paletteButtons() { return paletteButtons_; }
    const ControlArray<ColorButton> &paletteButtons() const { return paletteButtons_; }
    ColorButton &paletteButton(std::int16_t i) const { return paletteButtons_(i); }
    const ControlArray<OptionButton> &colorTargets() const { return colorTargets_; }
    OptionButton &colorTarget(std::int16_t k) const { return colorTargets_(k); } // 0 text, 1 back

    TextPanel &referenceText() const { return referenceText_(0); }
    Timer &tickTimer() const { return tickTimer_; }

private:
    ControlRegistry registry_;
    ControlArray<Label> headings_;
    ControlArray<Label> letterCells_;
    ControlArray<Label> counterCells_;
    Frame &letterRowFrame_;
    ListBox &lineList_;
    ControlArray<ListBox> settingLists_;
    Frame &styleFrame_;
    ControlArray<OptionButton> styleChoices_;
    Frame &paletteFrame_;
    ControlArray<ColorButton> paletteButtons_;
    ControlArray<OptionButton> colorTargets_;
    ControlArray<TextPanel> referenceText_;
    Timer &tickTimer_;
};
