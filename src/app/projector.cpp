#include "projector.h"

#include "startupchecks.h"
#include "windowlayout.h"

#include "values/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
// Room for a window manager's frame and title bar, which Qt's scaling does not enlarge.
constexpr int FrameWidth = 10;
constexpr int FrameHeight = 40;
constexpr double LargestScale = 3.0;
constexpr double ScaleStep = 0.05;
} // namespace

double projectorScale(const QSize &available)
{
    const WindowDesign &design = windowDesign();
    const double across = double(available.width() - FrameWidth) / twipsToPixels(design.clientWidth);
    const double down = double(available.height() - FrameHeight) / twipsToPixels(design.clientHeight);
    const double fits = std::min({LargestScale, across, down});
    // A small tolerance keeps 1.5 from becoming 1.45 through the floating-point division.
    return std::max(1.0, std::floor(fits / ScaleStep + 1e-9) * ScaleStep);
}

void scaleForProjector(int &argc, char **argv)
{
    const double already = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
        ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
        : 1.0;
    double scale = 1.0;
    {
        watchPlatformStart();
        const QGuiApplication look(argc, argv);
        platformStarted();
        scale = projectorScale(QGuiApplication::primaryScreen()->availableSize());
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(std::min(already * scale, LargestScaleFactor), 'f', 2));
}
