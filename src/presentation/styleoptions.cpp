/*
 * Looks up a style by index and writes its three flags to the list's font.
 */
#include "styleoptions.h"

#include <iterator>

StyleOptions::StyleOptions(ListBox &lineList) : lineList_(lineList)
{}

void StyleOptions::Option2_Click(std::int16_t Index)
{
    // An index outside the table changes nothing.
    if (Index < 0 || Index >= static_cast<std::int16_t>(std::size(FontStyles)))
        return;
    const FontStyle &style = FontStyles[Index];
    lineList_.setFontBold(style.bold);
    lineList_.setFontItalic(style.italic);
    lineList_.setFontUnderline(style.underline);
}
