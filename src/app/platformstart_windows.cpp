// Starting on Windows.
#include "platformstart.h"

#include "windowlayout.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QtGlobal>

#include <algorithm>

#include <windows.h>

#include <shellapi.h>

namespace {

QString programFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return QString();
    return QFileInfo(QString::fromWCharArray(path, static_cast<int>(length))).absolutePath();
}

// Whether a stream leads anywhere: a console, a file or a pipe. A program started from the
// desktop has none; one started from a console window has none either, but may join it.
bool leadsSomewhere(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE
           && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

QStringList givenArguments(int argc, char *argv[])
{
    // argv holds the command line in the system's ANSI code page, where a letter outside it
    // (a Cyrillic one on a Western system) is a "?": the wide command line holds it as typed.
    int count = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList given;
    if (wide == nullptr) {
        for (int i = 0; i < argc; ++i)
            given << QString::fromLocal8Bit(argv[i]);
        return given;
    }
    for (int i = 0; i < count; ++i)
        given << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
    return given;
}

// Windows brings no service a program would start by itself.
void keepToTheSession()
{}

bool windowSystemIsThere(const QString &name, const QString &pluginPath)
{
    const QString key = name.section(u':', 0, 0);
    if (key.isEmpty())
        return true;
    // Where Qt looks for its window systems: the folders the command line and the environment
    // name, each plug-in folder of QT_PLUGIN_PATH, the program's own and Qt's.
    QStringList folders{pluginPath, qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")};
    const QStringList pluginFolders =
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &folder : pluginFolders)
        folders << folder + QStringLiteral("/platforms");
    folders << programFolder() + QStringLiteral("/platforms")
            << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    folders.removeAll(QString());
    for (const QString &folder : std::as_const(folders)) {
        const QDir plugins(folder);
        const QStringList files = plugins.entryList({QStringLiteral("*.dll")}, QDir::Files);
        for (const QString &file : files) {
            // Read from the file's metadata; the plug-in itself is not loaded.
            const QJsonArray keys = QPluginLoader(plugins.filePath(file))
                                        .metaData()
                                        .value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            if (std::any_of(keys.begin(), keys.end(), [&key](const QJsonValue &offered) {
                    return offered.toString().compare(key, Qt::CaseInsensitive) == 0;
                }))
                return true;
        }
    }
    return false;
}

void showWhereNoConsoleIs(const std::FILE *stream, const QString &text)
{
    const bool fault = stream == stderr;
    if (text.isEmpty() || leadsSomewhere(fault ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE))
        return;
    // Started from a console window: said there, as a console program would.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            const QString lines = u'\n' + text;
            DWORD written = 0;
            WriteConsoleW(console, lines.utf16(), static_cast<DWORD>(lines.size()), &written,
                          nullptr);
            CloseHandle(console);
        }
        FreeConsole();
        return;
    }
    // Started from the desktop: said in a box of the program's own, in both languages, without
    // the program's name before each line that a console needs and the box's title gives.
    const QString title = WindowTitleText.toString();
    const QString boxed = QString(text).remove(
        QRegularExpression(QStringLiteral("^gledost: "), QRegularExpression::MultilineOption));
    MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(boxed.utf16()),
                reinterpret_cast<LPCWSTR>(title.utf16()),
                MB_OK | MB_SETFOREGROUND | (fault ? MB_ICONERROR : MB_ICONINFORMATION));
}
