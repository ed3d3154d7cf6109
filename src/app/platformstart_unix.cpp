// Starting on Linux and the other Unix desktops, macOS and the web page.
#include "platformstart.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>

QStringList givenArguments(int argc, char *argv[])
{
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    return given;
}

void keepToTheSession()
{
    // The session's bus is named in the environment, or lies in the session's runtime folder.
    // Without either, D-Bus would start a bus of its own for this display (dbus-launch), which
    // outlives the program and the display and leaves a file in the home folder. "disabled:"
    // names no transport D-Bus knows: it then connects to nothing and starts nothing, and the
    // program runs as it does without a bus.
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus
    {};
    if (!runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &bus) == 0
        && S_ISSOCK(bus.st_mode))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// A window system that does not start ends the program with its own message, in plain words,
// before Qt says anything.
bool windowSystemIsThere(const QString &, const QString &)
{
    return true;
}

// A Unix desktop's menu entry shows no output; its start is told by the console alone.
void showWhereNoConsoleIs(const std::FILE *, const QString &)
{}
