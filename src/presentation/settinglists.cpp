#include "settinglists.h"

#include "values/numbers.h"

namespace {
enum SettingList : std::int16_t { Speed = 0, Size = 1, CellWidth = 3 };
} // namespace

SettingLists::SettingLists(const SettingControls &controls, const std::int16_t &listHeight)
    : c_(controls), ListHeight(listHeight)
{
}

double SettingLists::selectedValue(std::int16_t list) const
{
    const ListBox &box = c_.List2(list);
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
        setCellWidth(selectedValue(Index));
        break;
    default:
        // The palette's colour list, or no list of ours: nothing to set.
        break;
    }
}

void SettingLists::setSpeed(double milliseconds)
{
    c_.Timer1.setInterval(toInt32(milliseconds));
}

void SettingLists::setLineSize(double points)
{
    c_.List1.setFontSize(points);
    // Whatever rows the new font gives, the list keeps its size on screen.
    c_.List1.setHeightTwips(ListHeight);
}

void SettingLists::setCellWidth(double twips)
{
    const auto width = static_cast<float>(twips);
    const std::int16_t cells = c_.Label2.count();
    for (std::int16_t i = 0; i < cells; ++i) {
        c_.Label2(i).setWidthTwips(width);
        c_.Label3(i).setWidthTwips(width);
    }
    // The row is re-laid edge to edge from where the first cell stands.
    const double x0 = c_.Label2(0).leftTwips();
    const double w = c_.Label2(0).widthTwips();
    for (std::int16_t j = 1; j < cells; ++j) {
        c_.Label2(j).setLeftTwips(x0 + j * w);
        c_.Label3(j).setLeftTwips(x0 + j * w);
    }
}
