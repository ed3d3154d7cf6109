#include "settinglists.h"

#include "numbers.h"

SettingLists::SettingLists(SettingControls controls) : c_(std::move(controls))
{}

double SettingLists::selectedValue(std::int16_t list) const
{
    const ListBox &box = c_.lists(list);
    return leadingNumber(box.itemText(box.selectedIndex()));
}

void SettingLists::List2_Click(std::int16_t Index)
{
    switch (Index) {
    case Speed:
        setSpeed(selectedValue(Index));
        break;
    case Size:
        setLineSize(selectedValue(Index));
        break;
    case CellWidth:
        c_.setCellWidth(static_cast<float>(selectedValue(Index)));
        break;
    case PaletteColors:
    default:
        // The palette's colour list, or no list of ours: nothing to set.
        break;
    }
}

void SettingLists::rememberListHeight()
{
    ListHeight = toInt16(c_.lineList.heightTwips());
}

void SettingLists::setSpeed(double milliseconds)
{
    c_.tickTimer.setInterval(toInt32(milliseconds));
}

void SettingLists::setLineSize(double points)
{
    c_.lineList.setFontSize(points);
    // Whatever rows the new font gives, the list keeps its size on screen.
    c_.lineList.setHeightTwips(ListHeight);
}
