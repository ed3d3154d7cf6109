#pragma once

#include <QColor>

// How far apart two colours are for reading, as WCAG 2 measures it: the ratio of their
// relative luminances, each plus 0.05, from 1 (the same) to 21 (black on white). Text wants
// at least 4.5.
double relativeLuminance(const QColor &color);
double contrastRatio(const QColor &a, const QColor &b);
