#include "startupchecks.h"

#include "commandline.h"
#include "console.h"
#include "platformstart.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

enum class Said { Warning, Ending };

void say(const QString &bulgarian, const QString &english, Said said = Said::Warning)
{
    const QString text =
        QStringLiteral("gledost: ") + bulgarian + QStringLiteral("\ngledost: ") + english + u'\n';
    writeToConsole(stderr, text);
    if (said == Said::Ending)
        showWhereNoConsoleIs(stderr, text);
}

// The one start being watched, for Qt's message handler and the exit report, which are plain
// functions.
StartupChecks *watched = nullptr;

// Which window system the program tried to reach, as the environment names it: shown safely,
// as any value a user gave is, so that no control character reaches the terminal.
QString displayNamed(const char *variable, const QString &unset)
{
    const QString value = qEnvironmentVariable(variable);
    return QString::fromLatin1(variable)
           + (value.isEmpty() ? u' ' + unset : u'=' + shownArgument(value));
}

// The screens the program could have reached: the X server the command line names (-display),
// or else the ones the environment names.
QString screensNamed(const QString &display, const QString &unset)
{
    if (!display.isEmpty())
        return QStringLiteral("-display ") + shownArgument(display);
    return displayNamed("DISPLAY", unset) + QStringLiteral(", ")
           + displayNamed("WAYLAND_DISPLAY", unset);
}

// Says a message whose %1 is those screens.
void sayWithScreens(const QString &display, const QString &bulgarian, const QString &english,
                    Said said)
{
    say(bulgarian.arg(screensNamed(display, QStringLiteral("не е зададен"))),
        english.arg(screensNamed(display, QStringLiteral("not set"))), said);
}

} // namespace

bool isUsableScaleFactor(const QString &value)
{
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    return isNumber && std::isfinite(factor) && factor >= SmallestScaleFactor
           && factor <= LargestScaleFactor;
}

void ignoreInvalidScaleFactor()
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    const QString value = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (isUsableScaleFactor(value))
        return;
    qunsetenv("QT_SCALE_FACTOR");
    const QString shown = shownArgument(value);
    // The range as the variable takes it, with a decimal point in either language: Qt reads
    // "2,5" as no number.
    const QLocale asWritten = QLocale::c();
    say(QStringLiteral("QT_SCALE_FACTOR=„%1“ не е число от %2 до %3, написано с точка, и не се "
                       "взема предвид.")
            .arg(shown, asWritten.toString(SmallestScaleFactor),
                 asWritten.toString(LargestScaleFactor)),
        QStringLiteral("QT_SCALE_FACTOR=\"%1\" is not a number from %2 to %3, written with a "
                       "point, and is ignored.")
            .arg(shown, asWritten.toString(SmallestScaleFactor),
                 asWritten.toString(LargestScaleFactor)));
}

StartupChecks::StartupChecks(WindowSystemAsked asked) : asked_(std::move(asked))
{
    watched = this;
}

StartupChecks::~StartupChecks()
{
    if (watched == this)
        watched = nullptr;
}

// The window system the start asks for, with its options: on the command line or else in the
// environment; empty for the desktop's own.
QString StartupChecks::askedPlatform() const
{
    return asked_.platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : asked_.platform;
}

// Said from what the program knows, the platform it was asked for and the screens it could
// have reached, never from the wording of Qt's own messages, which changes between versions.
void StartupChecks::reportFailedStart() const
{
    const bool onCommandLine = !asked_.platform.isEmpty();
    const QString where =
        onCommandLine ? QStringLiteral("-platform") : QStringLiteral("QT_QPA_PLATFORM");
    const QString asked = askedPlatform().section(u':', 0, 0);
    if (!asked.isEmpty() && asked != u"xcb" && asked != u"wayland") {
        say(QStringLiteral("прозорецът не може да се отвори: платформата „%1“, зададена с %2, "
                           "не се стартира. Махнете %2 или задайте платформа, която е инсталирана.")
                .arg(shownArgument(asked), where),
            QStringLiteral("the window cannot open: the platform \"%1\" that %2 names did not "
                           "start. Leave out %2 or name a platform that is installed.")
                .arg(shownArgument(asked), where),
            Said::Ending);
    } else {
        sayWithScreens(asked_.display,
                       QStringLiteral("няма екран, на който да се отвори прозорецът (%1). "
                                      "Стартирайте програмата в графична сесия."),
                       QStringLiteral("there is no screen to open the window on (%1). "
                                      "Start the program in a desktop session."),
                       Said::Ending);
    }
    std::_Exit(EXIT_FAILURE);
}

void StartupChecks::reportLostScreen()
{
    if (watched == nullptr || !watched->windowRunning_)
        return;
    sayWithScreens(watched->asked_.display,
                   QStringLiteral("връзката с екрана се прекъсна и програмата спря (%1). "
                                  "Стартирайте я отново, когато екранът работи."),
                   QStringLiteral("the connection to the screen was lost and the program stopped "
                                  "(%1). Start it again once the screen works."),
                   Said::Warning);
}

void StartupChecks::holdWhileStarting(QtMsgType type, const QMessageLogContext &context,
                                      const QString &text)
{
    if (type == QtFatalMsg)
        watched->reportFailedStart();
    watched->held_.append({type, QByteArray(context.category), text});
}

void StartupChecks::watchPlatformStart()
{
    if (!windowSystemIsThere(askedPlatform(), asked_.pluginPath))
        reportFailedStart();
    passOn_ = qInstallMessageHandler(holdWhileStarting);
}

void StartupChecks::platformStarted()
{
    // A window system can start with no screen at all (a framebuffer that is not there); the
    // window's first show would then abort.
    if (QGuiApplication::primaryScreen() == nullptr)
        reportFailedStart();
    qInstallMessageHandler(passOn_);
    for (const HeldMessage &message : std::as_const(held_)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        passOn_(message.type, context, message.text);
    }
    held_.clear();
}

void StartupChecks::watchTheRunningWindow()
{
    windowRunning_ = true;
    static const bool registered = std::atexit(reportLostScreen) == 0;
    Q_UNUSED(registered);
}

void StartupChecks::windowClosed()
{
    windowRunning_ = false;
}

void warnScreenSmallerThanWindow(const QSize &available)
{
    say(QStringLiteral("екранът (%1 × %2) е по-малък от прозореца на програмата и прозорецът не се "
                       "побира в него дори в обичайния си размер. Изберете по-голяма разделителна "
                       "способност на екрана.")
            .arg(available.width())
            .arg(available.height()),
        QStringLiteral("the screen (%1 x %2) is smaller than the program's window, which does not "
                       "fit even at its usual size. Choose a higher screen resolution.")
            .arg(available.width())
            .arg(available.height()));
}

void warnWithoutCyrillicFont()
{
    if (!QFontDatabase::families(QFontDatabase::Cyrillic).isEmpty())
        return;
    say(QStringLiteral("няма шрифт с кирилица и текстовете ще се виждат като квадратчета. "
                       "Инсталирайте шрифт с кирилица, например пакета fonts-liberation2."),
        QStringLiteral(
            "there is no font with Cyrillic letters, so the texts will show as boxes. "
            "Install a font with Cyrillic, for instance the package fonts-liberation2."));
}
