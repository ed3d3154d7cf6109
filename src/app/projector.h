#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class StartupChecks;

// The display scale for a projector: the largest, in steps of 0.05 and at most 3, at which the
// whole window and a window manager's frame around it fit a screen area of `available`
// logical pixels. Never below 1: a screen smaller than the window gets it as designed.
double projectorScale(const QSize &available);

// Where a projector window of `window` logical pixels opens in the `available` area: centred,
// its top-left corner on the screen even where it is larger than the screen.
QPoint projectorPlace(const QSize &window, const QRect &available);

// Looks at the screen once, before the application starts, and sets QT_SCALE_FACTOR so that
// Qt draws the whole window at the projector scale, crisply, as its display scaling draws it.
// Where even the designed size does not fit, says so. CHECKS watch the look as they watch the
// start.
void scaleForProjector(int argc, char **argv, StartupChecks &checks);
