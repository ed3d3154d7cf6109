#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// Where starting differs between the desktops; each desktop's side is in a file of its own.

// The arguments as the user typed them, the program's name first.
QStringList givenArguments(int argc, char *argv[]);

// Before Qt starts: the program uses the desktop session's own services and starts none of its
// own, so that it leaves no process and writes no file behind.
void keepToTheSession();

// Whether the window system a start asks for (-platform, QT_QPA_PLATFORM) is there to try,
// looking where Qt would, PLUGIN_PATH (-platformpluginpath) first. Where Qt itself would tell
// a missing one in a box of its own, in English and before the program can say a word, the
// program looks first.
bool windowSystemIsThere(const QString &name, const QString &pluginPath);

// A message that ends the start, already written to STREAM (stdout for an answer, stderr for
// a fault): shown too where the user sees no console, so that a program started from a menu
// does not end in silence.
void showWhereNoConsoleIs(const std::FILE *stream, const QString &text);
