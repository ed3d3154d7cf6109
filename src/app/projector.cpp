#include "projector.h"

#include "sharedwithpage.h"
#include "startupchecks.h"
#include "windowlayout.h"

#include "twips.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Room for a window manager's frame and title bar, which Qt's scaling does not enlarge.
constexpr int FrameWidth = 10;
constexpr int FrameHeight = 40;

// How many times the window and its frame would fit the area, at most the largest scale.
double fittingScale(const QSize &available)
{
    const WindowDesign &design = windowDesign();
    const double across =
        double(available.width() - FrameWidth) / twipsToPixels(design.clientWidth);
    const double down =
        double(available.height() - FrameHeight) / twipsToPixels(design.clientHeight);
    return std::min({LargestScale, across, down});
}

} // namespace

double projectorScale(const QSize &available)
{
    // A small tolerance keeps 1.5 from becoming 1.45 through the floating-point division.
    return std::max(1.0, std::floor(fittingScale(available) / ScaleStep + 1e-9) * ScaleStep);
}

QPoint projectorPlace(const QSize &window, const QRect &available)
{
    QRect placed(QPoint(), window);
    placed.moveCenter(available.center());
    // Where the window is larger than the screen its top-left corner, and the title bar with
    // it, stays on the screen.
    return QPoint(std::max(placed.left(), available.left()),
                  std::max(placed.top(), available.top()));
}

void scaleForProjector(int argc, char **argv, StartupChecks &checks)
{
    const double already = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                               : 1.0;
    double scale = 1.0;
    {
        checks.watchPlatformStart();
        // On a copy of the arguments: Qt takes its own options out of what it is given, and
        // the application started after this look needs them too.
        int lookCount = argc;
        std::vector<char *> lookArguments(argv, argv + argc);
        lookArguments.push_back(nullptr);
        const QGuiApplication look(lookCount, lookArguments.data());
        checks.platformStarted();
        const QSize available = QGuiApplication::primaryScreen()->availableSize();
        scale = projectorScale(available);
        if (fittingScale(available) < 1)
            warnScreenSmallerThanWindow(available);
    }
    qputenv("QT_SCALE_FACTOR",
            QByteArray::number(std::min(already * scale, LargestScaleFactor), 'f', 2));
}
