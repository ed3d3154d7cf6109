#pragma once

#include <QRect>

// Positions and sizes are kept in twips, 1440 to the inch: 15 twips are one logical pixel at
// 96 dots per inch, and Qt scales logical pixels on high-density screens.
inline constexpr int TwipsPerPixel = 15;

// The nearest logical pixel to a position in twips.
int twipsToPixels(double twips);

// A control's place inside its container, in twips from the container's outer top-left.
struct TwipRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    // Maps each edge to its nearest pixel, so cells laid edge to edge in twips stay edge to edge
    // on screen, with no gap and no overlap, whatever their width.
    QRect toPixels() const;
};
