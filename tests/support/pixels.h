/*
 * Takes a picture of a widget and counts or picks its pixels by exact colour.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// What a widget shows on screen, as an image to read pixels from.
inline QImage grabbed(QWidget &widget)
{
    // A format without alpha makes each pixel opaque, to compare with opaque colours.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Near shades, such as smoothed text edges, do not count.
inline int pixelsOf(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                ++count;
    return count;
}

inline int pixelsOtherThan(const QImage &image, const QColor &color)
{
    return image.width() * image.height() - pixelsOf(image, color);
}

inline QColor centrePixel(QWidget &widget)
{
    const QImage image = grabbed(widget);
    // An even size has no middle pixel: width 10 reads x 5.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
