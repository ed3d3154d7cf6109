#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

// A colour as the window's data stores it: &H00BBGGRR& for a plain colour, or a value with
// bit 31 set that names a system colour by its low byte. Stored and compared as these values,
// never as the screen colours they resolve to.
using EncodedColor = std::uint32_t;

// The labels' default text colour: the system's button-text colour.
inline constexpr EncodedColor ButtonTextColor = 0x80000012u;
// A list's or text panel's own defaults: the system's window and window-text colours.
inline constexpr EncodedColor WindowColor = 0x80000005u;
inline constexpr EncodedColor WindowTextColor = 0x80000008u;

constexpr bool isSystemColor(EncodedColor color)
{
    return (color & 0x80000000u) != 0;
}

constexpr EncodedColor encodeRgb(int red, int green, int blue)
{
    return static_cast<EncodedColor>(red & 0xFF) | static_cast<EncodedColor>(green & 0xFF) << 8
           | static_cast<EncodedColor>(blue & 0xFF) << 16;
}

// The screen colour an encoded value paints as; system colours come from the widget's palette.
// Throws std::invalid_argument for a system colour this program does not know, or for a plain
// value with bits 24 to 30 set.
QColor toScreenColor(EncodedColor color, const QPalette &palette);
