#include "windowlayout.h"

#include "sharedwithpage.h"

#include <QString>

namespace {

constexpr EncodedColor Lavender = 0x00FFC0C0;   // the window and its frames
constexpr EncodedColor Apricot = 0x0080C0FF;    // headings and letter cells
constexpr EncodedColor Orange = 0x000080FF;     // counter cells
constexpr EncodedColor Periwinkle = 0x00FF8080; // option buttons
constexpr EncodedColor Black = 0x00000000;

const WindowDesign design{
    ClientWidthTwips, ClientHeightTwips, Lavender, "Times New Roman", 12, 1200};

// Rows are created in order: a frame before what it holds, and later rows stack above earlier
// ones. The reference text comes first so that it is first in the tab order and holds the
// keyboard focus when the window opens.
// clang-format off
const std::vector<ControlRow> layout{
//   kind                       name        idx container    left   top width height back        text
    {ControlKind::TextPanel,    "Text1",      0, "MainForm",   120, 4200, 9855, 2055, WindowColor, u":/gledost/reference.txt"},
    {ControlKind::Label,        "Label1",     0, "MainForm",   960,    0, 7935,  375, Apricot,     u"Информационни технологии - гледост на текст", Centred},
    {ControlKind::Frame,        "Frame1",    -1, "MainForm",   240,  360, 9615, 1215, Lavender,    u""},
    {ControlKind::Label,        "Label2",     0, "Frame1",     120,  360,  375,  375, Apricot,     u"", Centred, 26, 360},
    {ControlKind::Label,        "Label3",     0, "Frame1",     120,  720,  375,  375, Orange,      u"", Centred, 26, 360},
    {ControlKind::Frame,        "Frame2",    -1, "MainForm",   120, 1680, 2655, 2535, Lavender,    u"Цветове"},
    {ControlKind::ColorButton,  "Command1",   0, "Frame2",     120,  360,  255,  285, Black,       u""},
    {ControlKind::OptionButton, "Option1",    0, "Frame2",      60, 2160,  915,  285, Periwinkle,  u"Текст"},
    {ControlKind::OptionButton, "Option1",    1, "Frame2",    1200, 2160,  855,  285, Periwinkle,  u"Фон"},
    {ControlKind::Frame,        "Frame3",    -1, "MainForm",  1800, 2040,  855, 1780, Lavender,    u"", Borderless},
    {ControlKind::OptionButton, "Option2",    0, "Frame3",     120,    0,  735,  285, Periwinkle,  u"R"},
    {ControlKind::OptionButton, "Option2",    1, "Frame3",     120,  240,  735,  285, Periwinkle,  u"B"},
    {ControlKind::OptionButton, "Option2",    2, "Frame3",     120,  480,  735,  285, Periwinkle,  u"I"},
    {ControlKind::OptionButton, "Option2",    3, "Frame3",     120,  720,  735,  285, Periwinkle,  u"U"},
    {ControlKind::OptionButton, "Option2",    4, "Frame3",     120,  960,  735,  285, Periwinkle,  u"BU"},
    {ControlKind::OptionButton, "Option2",    5, "Frame3",     120, 1200,  735,  285, Periwinkle,  u"IU"},
    {ControlKind::OptionButton, "Option2",    6, "Frame3",     120, 1440,  735,  285, Periwinkle,  u"BI"},
    {ControlKind::ListBox,      "List1",     -1, "MainForm",  2880, 1800, 4935, 2340, WindowColor, u""},
    {ControlKind::Label,        "Label1",     1, "MainForm",  7920, 1680, 2055,  375, Apricot,     u"Раз.  Вис.  Време", Centred},
    {ControlKind::ListBox,      "List2",      3, "MainForm",  7920, 2040,  615, 2055, WindowColor, u"255 275 295 315 335 355 375"},
    {ControlKind::ListBox,      "List2",      1, "MainForm",  8520, 2040,  615, 2055, WindowColor, u"8 10 12 14 16 18 20"},
    {ControlKind::ListBox,      "List2",      0, "MainForm",  9120, 2040,  855, 2055, WindowColor, u"100 200 300 400 500 600 700 800 900"},
    // The palette's colours: item i is the colour of button i, as a decimal encoded value.
    {ControlKind::ListBox,      "List2",      2, "MainForm",  9120,  120,  615,  630, WindowColor,
     u"0 8421631 255 192 128 64 12640511 8438015 33023 16576 16512 4210816 12648447 8454143 65535 "
     u"49344 32896 16448 12648384 8454016 65280 49152 32768 16384 16777152 16777088 16776960 "
     u"12632064 8421376 4210688 16761024 16744576 16711680 12582912 8388608 14737632", Invisible},
};
// clang-format on

} // namespace

const WindowDesign &windowDesign()
{
    return design;
}

const std::vector<ControlRow> &windowLayout()
{
    return layout;
}

QString windowCaption()
{
    return HomePage.toString() + QStringLiteral("  ") + WindowTitleText.toString();
}
