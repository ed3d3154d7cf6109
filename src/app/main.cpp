/*
 * Runs the program from the command line to the exit code: the checks that need no window system
 * come first, then the application object, the fonts, the form and the event loop.
 */
#include "commandline.h"
#include "embeddedfonts.h"
#include "gledostapplication.h"
#include "mainform.h"
#include "platformstart.h"
#include "platformwindow.h"
#include "projector.h"
#include "startupchecks.h"
#include "windowlayout.h"

#include "randomsource.h"

#include <QScreen>

int main(int argc, char *argv[])
{
    keepToTheSession();
    StartOptions options;
    // An answered command line ends here, before any application object exists.
    if (const std::optional<int> answered = readCommandLine(argc, argv, options))
        return *answered;
    ignoreInvalidScaleFactor();
    StartupChecks checks(options.windowSystem);
    if (options.projector)
        scaleForProjector(argc, argv, checks);
    checks.watchPlatformStart();
    // cppcheck-suppress unreadVariable ; the application object must live while the window runs
    GledostApplication app(argc, argv);
    checks.platformStarted();
    // Needs the application object, and must precede the form, whose constructor already asks for
    // this font family.
    registerEmbeddedFonts(QString::fromLatin1(windowDesign().fontFamily));
    warnWithoutCyrillicFont();
    // Declared before the form, which uses it, and so destroyed after it.
    MersenneRandom random;
    MainForm form(random);
    form.Form_Load();
    if (options.projector)
        form.move(projectorPlace(form.size(), form.screen()->availableGeometry()));
    showOnPlatform(form);
    checks.watchTheRunningWindow();
    const int status = QApplication::exec();
    checks.windowClosed();
    return status;
}
