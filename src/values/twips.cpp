/*
 * Rounds twip positions to pixels and takes sizes from the rounded edges.
 */
#include "twips.h"

#include <cmath>

int twipsToPixels(double twips)
{
    // Floor, not a bare cast: -20 twips give -1, not 0.
    return static_cast<int>(std::floor(twips / TwipsPerPixel + 0.5));
}

QRect TwipRect::toPixels() const
{
    const int x = twipsToPixels(left);
    const int y = twipsToPixels(top);
    return QRect(x, y, twipsToPixels(left + width) - x, twipsToPixels(top + height) - y);
}
