#pragma once

#include "listbox.h"

#include <cstdint>

struct FontStyle
{
    bool bold;
    bool italic;
    bool underline;
};

// The seven style options by index: R, B, I, U, BU, IU, BI.
inline constexpr FontStyle FontStyles[] = {
    {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true},
    {true, false, true},   {false, true, true},  {true, true, false},
};

// The style options: each sets all three flags of the paragraph list's font, so the result
// never depends on the style chosen before. Name and size stay as they are.
class StyleOptions
{
public:
    explicit StyleOptions(ListBox &lineList);

    void Option2_Click(std::int16_t Index);

private:
    ListBox &lineList_;
};
