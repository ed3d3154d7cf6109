#include "styleoptions.h"

#include <iterator>

StyleOptions::StyleOptions(ListBox &list1) : List1(list1)
{}

void StyleOptions::Option2_Click(std::int16_t Index)
{
    if (Index < 0 || Index >= static_cast<std::int16_t>(std::size(FontStyles)))
        return;
    const FontStyle &style = FontStyles[Index];
    List1.setFontBold(style.bold);
    List1.setFontItalic(style.italic);
    List1.setFontUnderline(style.underline);
}
