#pragma once

#include "commandline.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

class QSize;

// What can keep the window from opening, or from being read, said once in plain words,
// Bulgarian first, English after, on the error output.

// The display scale factors a screen can show the window at: from a quarter of its size up to
// ten times, 6730 x 4240 pixels, as much as the largest screens hold.
inline constexpr double SmallestScaleFactor = 0.25;
inline constexpr double LargestScaleFactor = 10;

// Whether a QT_SCALE_FACTOR is a number in that range. Outside it Qt leaves no window, or makes
// one no screen can show and that takes gigabytes of memory.
bool isUsableScaleFactor(const QString &value);

// A QT_SCALE_FACTOR that is not usable is dropped with one warning that says the range.
void ignoreInvalidScaleFactor();

// The window system's side of one start. Between watchPlatformStart() and platformStarted(),
// made around an application object's construction, a window system that cannot be reached
// ends the program with a message that names the cause and exit code 1, where Qt would abort
// with advice to reinstall. What Qt says while it starts is held back and passed on once it
// has started. Between watchTheRunningWindow() and windowClosed(), made around the event loop,
// an end that the window system forces (its screen went away) is said in plain words; the
// exit code stays the window system's. One at a time: Qt's message handler and the exit
// report reach the one that lives.
class StartupChecks
{
public:
    explicit StartupChecks(WindowSystemAsked asked);
    ~StartupChecks();
    StartupChecks(const StartupChecks &) = delete;
    StartupChecks &operator=(const StartupChecks &) = delete;

    void watchPlatformStart();
    void platformStarted();

    void watchTheRunningWindow();
    void windowClosed();

private:
    struct HeldMessage
    {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void holdWhileStarting(QtMsgType type, const QMessageLogContext &context,
                                  const QString &text);
    static void reportLostScreen();
    [[noreturn]] void reportFailedStart() const;
    QString askedPlatform() const;

    const WindowSystemAsked asked_;     // on the command line
    QtMessageHandler passOn_ = nullptr; // Qt's own, or whichever was installed before
    QList<HeldMessage> held_;
    bool windowRunning_ = false; // an exit the program did not make itself is the window system's
};

// A projector start on a screen smaller than the designed window: says that the window stays
// at its designed size and does not fit.
void warnScreenSmallerThanWindow(const QSize &available);

// Without any font that has Cyrillic letters every text is a row of boxes: says so once,
// naming the package to install.
void warnWithoutCyrillicFont();
