#include "startupchecks.h"

#include "commandline.h"
#include "console.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QList>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

void say(const QString &bulgarian, const QString &english)
{
    writeToConsole(stderr, QStringLiteral("gledost: ") + bulgarian + QStringLiteral("\ngledost: ") + english + u'\n');
}

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler passOn = nullptr; // Qt's own, or whichever was installed before

QList<HeldMessage> held;

// Which window system the program tried to reach, as the environment names it.
QString displayNamed(const char *variable, const QString &unset)
{
    const QString value = qEnvironmentVariable(variable);
    return QString::fromLatin1(variable) + (value.isEmpty() ? u' ' + unset : u'=' + value);
}

[[noreturn]] void reportFailedStart(const QString &qtSays)
{
    bool reached = false; // Qt found its window-system plug-in, but it could not connect
    QString reason = qtSays;
    for (const HeldMessage &message : std::as_const(held)) {
        reached = reached || message.text.contains(u"even though it was found")
            || message.text.contains(u"could not connect to display");
        if (message.text.contains(u"platform plugin"))
            reason = message.text;
    }
    if (reached) {
        say(QStringLiteral("няма екран, на който да се отвори прозорецът (%1, %2). "
                           "Стартирайте програмата в графична сесия.")
                .arg(displayNamed("DISPLAY", QStringLiteral("не е зададен")),
                     displayNamed("WAYLAND_DISPLAY", QStringLiteral("не е зададен"))),
            QStringLiteral("there is no screen to open the window on (%1, %2). "
                           "Start the program in a desktop session.")
                .arg(displayNamed("DISPLAY", QStringLiteral("not set")),
                     displayNamed("WAYLAND_DISPLAY", QStringLiteral("not set"))));
    } else {
        say(QStringLiteral("прозорецът не може да се отвори: ") + reason,
            QStringLiteral("the window cannot open: ") + reason);
    }
    std::_Exit(EXIT_FAILURE);
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        reportFailedStart(text.section(u'\n', 0, 0));
    held.append({type, QByteArray(context.category), text});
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
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    say(QStringLiteral("QT_SCALE_FACTOR=„%1“ не е число от %2 до %3 и не се взема предвид.")
            .arg(shown, bulgarian.toString(SmallestScaleFactor), bulgarian.toString(LargestScaleFactor)),
        QStringLiteral("QT_SCALE_FACTOR=\"%1\" is not a number from %2 to %3 and is ignored.")
            .arg(shown, english.toString(SmallestScaleFactor), english.toString(LargestScaleFactor)));
}

void watchPlatformStart()
{
    passOn = qInstallMessageHandler(holdWhileStarting);
}

void platformStarted()
{
    qInstallMessageHandler(passOn);
    for (const HeldMessage &message : std::as_const(held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        passOn(message.type, context, message.text);
    }
    held.clear();
}

void warnScreenSmallerThanWindow(const QSize &available)
{
    say(QStringLiteral("екранът (%1 × %2) е по-малък от прозореца на програмата и прозорецът не се "
                       "побира в него дори в обичайния си размер. Изберете по-голяма разделителна "
                       "способност на екрана.")
            .arg(available.width()).arg(available.height()),
        QStringLiteral("the screen (%1 x %2) is smaller than the program's window, which does not "
                       "fit even at its usual size. Choose a higher screen resolution.")
            .arg(available.width()).arg(available.height()));
}

void warnWithoutCyrillicFont()
{
    if (!QFontDatabase::families(QFontDatabase::Cyrillic).isEmpty())
        return;
    say(QStringLiteral("няма шрифт с кирилица и текстовете ще се виждат като квадратчета. "
                       "Инсталирайте шрифт с кирилица, например пакета fonts-liberation2."),
        QStringLiteral("there is no font with Cyrillic letters, so the texts will show as boxes. "
                       "Install a font with Cyrillic, for instance the package fonts-liberation2."));
}
