/*
 * Resolves a stored colour for painting: bit 31 sends it to the palette, otherwise its low three
 * bytes are the colour itself.
 */
#include "encodedcolor.h"

#include <stdexcept>
#include <string>

namespace {

// Matches the whole value, so 0x80000013 throws.
QPalette::ColorRole systemColorRole(EncodedColor color)
{
    switch (color) {
    case ButtonTextColor:
        return QPalette::ButtonText;
    case WindowColor:
        return QPalette::Base;
    case WindowTextColor:
        return QPalette::Text;
    default:
        throw std::invalid_argument("unknown system colour " + std::to_string(color));
    }
}

} // namespace

QColor toScreenColor(EncodedColor color, const QPalette &palette)
{
    if (isSystemColor(color))
        return palette.color(systemColorRole(color));
    // Bit 31 is clear by now, leaving bits 24 to 30.
    if ((color & 0xFF000000u) != 0)
        throw std::invalid_argument("not an encoded colour: " + std::to_string(color));
    // Red is lowest: 0x0000FF gives 255, 0, 0.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                  static_cast<int>(color >> 16 & 0xFF));
}
