#pragma once

#include <QString>

class QFont;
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

// Between these two calls, made around the application object's construction, a window system
// that cannot be reached ends the program with a message that names the cause and exit code 1,
// where Qt would abort with advice to reinstall. What Qt says while it starts is held back and
// passed on once it has started.
// PLATFORM is the window system the command line asks for, if it does.
void watchPlatformStart(const QString &platform = QString());
void platformStarted();

// Between these two calls, made around the event loop, an end that the window system forces
// (its screen went away) is said in plain words; the exit code stays the window system's.
void watchTheRunningWindow();
void windowClosed();

// A projector start on a screen smaller than the designed window: says that the window stays
// at its designed size and does not fit.
void warnScreenSmallerThanWindow(const QSize &available);

// Without any font that has Cyrillic letters every text is a row of boxes: says so once,
// naming the package to install.
void warnWithoutCyrillicFont();
