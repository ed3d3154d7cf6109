#pragma once

#include "controlarray.h"
#include "listbox.h"
#include "timer.h"

#include <cstdint>
#include <functional>

// The setting lists by the index their array and their handler give them. The palette's
// colour list shares the array but is never shown.
enum SettingList : std::int16_t { Speed = 0, Size = 1, PaletteColors = 2, CellWidth = 3 };

// Just the controls the setting lists may change.
struct SettingControls
{
    const ControlArray<ListBox> &lists; // by SettingList
    ListBox &lineList;
    Timer &tickTimer;
    // The letter board's own: sets the width of its cells and lays out the row again.
    std::function<void(float twips)> setCellWidth;
};

// The three lists beside the paragraph list: how fast the row changes, how large the lines
// are drawn, and how widely the letters of the row are spaced.
class SettingLists
{
public:
    explicit SettingLists(SettingControls controls);

    void List2_Click(std::int16_t Index);

    // Reads the paragraph list's height as designed, at start-up before any size is chosen; a
    // new size sets the list back to it.
    void rememberListHeight();
    std::int16_t listHeight() const { return ListHeight; }

private:
    double selectedValue(std::int16_t list) const;
    void setSpeed(double milliseconds);
    void setLineSize(double points);

    SettingControls c_;
    std::int16_t ListHeight = 0; // twips
};
