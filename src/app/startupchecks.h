#pragma once

class QFont;

// What can keep the window from opening, or from being read, said once in plain words,
// Bulgarian first, English after, on the error output.

// A QT_SCALE_FACTOR that is not a positive number would leave no window, or one too large for
// any screen: it is dropped with one warning.
void ignoreInvalidScaleFactor();

// Between these two calls, made around the application object's construction, a window system
// that cannot be reached ends the program with a message that names the cause and exit code 1,
// where Qt would abort with advice to reinstall. What Qt says while it starts is held back and
// passed on once it has started.
void watchPlatformStart();
void platformStarted();

// Without any font that has Cyrillic letters every text is a row of boxes: says so once,
// naming the package to install.
void warnWithoutCyrillicFont();
