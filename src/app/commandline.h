#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks of the window system through Qt's own options, where it does.
struct WindowSystemAsked
{
    QString platform;   // -platform: which window system
    QString pluginPath; // -platformpluginpath: the folder Qt looks for it in first
    QString display;    // -display: which X server
};

// What a start may ask for besides the ordinary window.
struct StartOptions
{
    bool projector = false; // the same window as large as the screen allows, up to three times
    WindowSystemAsked windowSystem;
};

// What the command line asks for: an answer to write and an exit code, or a start. --help and
// --version answer on the standard output and give exit code 0; anything else unknown gets a
// plain message on the error output and exit code 2. No exit code: start the window.
struct CommandLineAnswer
{
    std::optional<int> exitCode;
    QString output;
    QString errorOutput;
    StartOptions options;
};
CommandLineAnswer answerCommandLine(const QStringList &given);

// Reads the command line before any window system is touched, so that it answers where there
// is no screen too, and writes its answer to the console.
std::optional<int> readCommandLine(int argc, char *argv[], StartOptions &options);

// The arguments apart from the options that Qt itself reads as any Qt program starts
// (-platform, -style, -display, …), each with its value; and what those ask of the window
// system.
struct QtOptionsSplit
{
    QStringList ours;
    WindowSystemAsked windowSystem;
};
QtOptionsSplit splitQtOptions(const QStringList &arguments);

// The first argument after the program's name that the program does not take, as it was given.
QString unknownArgument(const QStringList &arguments);

// An argument fit to print back in a message: each control character written as an escape
// (\n, \t, \x1B …) and anything past 60 characters cut off with an ellipsis.
QString shownArgument(const QString &argument);
