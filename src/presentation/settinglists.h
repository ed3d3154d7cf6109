#pragma once

#include "ui/controlarray.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/timer.h"

#include <cstdint>

// Just the controls the setting lists may change.
struct SettingControls
{
    const ControlArray<ListBox> &List2; // 0 speed, 1 size, 3 cell width
    ListBox &List1;
    Timer &Timer1;
    const ControlArray<Label> &Label2;
    const ControlArray<Label> &Label3;
};

// The three lists beside the paragraph list: how fast the row changes, how large the lines
// are drawn, and how widely the letters of the row are spaced.
class SettingLists
{
public:
    // listHeight: the paragraph list's designed height, read once at start-up.
    SettingLists(const SettingControls &controls, const std::int16_t &listHeight);

    void List2_Click(std::int16_t Index);

private:
    double selectedValue(std::int16_t list) const;
    void setSpeed(double milliseconds);
    void setLineSize(double points);
    void setCellWidth(double twips);

    SettingControls c_;
    const std::int16_t &ListHeight;
};
