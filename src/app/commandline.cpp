/*
 * Turns the arguments of a start into either an answer to print with an exit code, or the options
 * to start with. readCommandLine() is the outer step and the one that writes; answerCommandLine()
 * decides. It first takes Qt's options out with splitQtOptions() and parses what is left. For a
 * refusal it picks the argument to name with unknownArgument() and makes it printable with
 * shownArgument(). The parser and the refusal message both draw on programOptions(), so they agree
 * on what is known.
 */
#include "commandline.h"

#include "console.h"
#include "platformstart.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

namespace {

// Nothing derives this text from programOptions(): an option added or renamed there has to be
// changed here by hand.
const char16_t *const HelpText =
    u"Употреба: gledost [--projector]\n"
    u"Usage: gledost [--projector]\n"
    u"\n"
    u"ИТ - гледост на текст: учебна програма за това как оформлението на текста влияе на\n"
    u"лекотата на четене. Работи се с мишката или само с клавиатурата, също и с екранен\n"
    u"четец; програмата не пази нищо.\n"
    u"A classroom aid on how the setting of a text affects how easily it reads. It is worked\n"
    u"with the mouse, or with the keyboard alone and a screen reader; it keeps nothing.\n"
    u"\n"
    u"  --projector     прозорецът, уголемен, доколкото позволява екранът (до 3 пъти)\n"
    u"                  the window enlarged as far as the screen allows (up to 3 times)\n"
    u"  -h, --help      тази помощ / this help\n"
    u"  -v, --version   показва версията / shows the version\n";

// The program's own options, for the parser and for naming what it does not take.
const QList<QCommandLineOption> &programOptions()
{
    // Built on the first call and kept, so the returned reference stays valid for the whole run.
    static const QList<QCommandLineOption> options{
        QCommandLineOption(QStringLiteral("projector")),
        QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}),
        QCommandLineOption(QStringList{QStringLiteral("v"), QStringLiteral("version")})};
    return options;
}

} // namespace

CommandLineAnswer answerCommandLine(const QStringList &given)
{
    // Qt's own options are Qt's to read when the application starts, as in any Qt program.
    const QtOptionsSplit split = splitQtOptions(given);
    // The program's name is still the first entry; parse() skips that entry, so a list without it
    // would lose a real argument.
    const QStringList &arguments = split.ours;

    CommandLineAnswer answer;
    QCommandLineParser parser;
    parser.addOptions(programOptions());
    // No positional argument is declared, so a stray word is refused like an unknown option. This
    // test comes first: "--help --foo" gives the error and exit code 2, not the help.
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        // Named as the user typed it, not as the parser split it up.
        const QString what = shownArgument(unknownArgument(arguments));
        // One arg() call fills both languages, as it replaces every %1.
        answer.errorOutput =
            QStringLiteral("gledost: непознат аргумент „%1“; вижте gledost --help.\n"
                           "gledost: unknown argument \"%1\"; see gledost --help.\n")
                .arg(what);
        answer.exitCode = 2;
    } else if (parser.isSet(QStringLiteral("help"))) {
        answer.output = QString::fromUtf16(HelpText);
        answer.exitCode = 0;
    } else if (parser.isSet(QStringLiteral("version"))) {
        answer.output = QStringLiteral("gledost " GLEDOST_VERSION "\n");
        answer.exitCode = 0;
    } else {
        // exitCode stays empty on this path, which tells the caller to go on and open the window.
        answer.options.projector = parser.isSet(QStringLiteral("projector"));
        answer.options.windowSystem = split.windowSystem;
    }
    return answer;
}

std::optional<int> readCommandLine(int argc, char *argv[], StartOptions &options)
{
    const CommandLineAnswer answer = answerCommandLine(givenArguments(argc, argv));
    if (!answer.output.isEmpty()) {
        writeToConsole(stdout, answer.output);
        showWhereNoConsoleIs(stdout, answer.output);
    }
    if (!answer.errorOutput.isEmpty()) {
        writeToConsole(stderr, answer.errorOutput);
        showWhereNoConsoleIs(stderr, answer.errorOutput);
    }
    // Assigned on every path; after an answer or a refusal these are just the defaults.
    options = answer.options;
    return answer.exitCode;
}

QtOptionsSplit splitQtOptions(const QStringList &arguments)
{
    // The options every Qt program takes (QGuiApplication's, QApplication's and the X11
    // platform's), with one dash or two, a value after a blank or after "=".
    static const QStringList withValue{
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
        QStringLiteral("session"),       QStringLiteral("style"),
        QStringLiteral("stylesheet"),    QStringLiteral("display"),
        QStringLiteral("geometry"),      QStringLiteral("name"),
        QStringLiteral("title"),         QStringLiteral("visual")};
    // These take no value, so the argument after them is left alone. They are compared whole:
    // "-reverse=1" is no match and goes on to the program's parser.
    static const QStringList flags{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                   QStringLiteral("nograb"), QStringLiteral("dograb")};
    QtOptionsSplit split;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Two dashes are tested before one, or "--style" would become "-style". An argument
        // without a dash gets an empty name, which is in neither list.
        const QString name = argument.startsWith(u"--")  ? argument.mid(2)
                             : argument.startsWith(u'-') ? argument.mid(1)
                                                         : QString();
        if (i > 0 && flags.contains(name))
            continue;
        const QString option = name.section(u'=', 0, 0);
        if (i > 0 && withValue.contains(option)) {
            // Everything after the first "=" is the value: "-stylesheet=a=b" gives "a=b". Without
            // "=" the next argument is taken and skipped, whatever it looks like; at the end of
            // the list the value stays empty.
            QString value = name.section(u'=', 1);
            if (!name.contains(u'=') && i + 1 < arguments.size())
                value = arguments[++i];
            // The other options are dropped with their values. If one of these three is repeated,
            // the last one counts.
            if (option == u"platform")
                split.windowSystem.platform = value;
            else if (option == u"platformpluginpath")
                split.windowSystem.pluginPath = value;
            else if (option == u"display")
                split.windowSystem.display = value;
            continue;
        }
        split.ours << argument;
    }
    return split;
}

QString unknownArgument(const QStringList &arguments)
{
    // Spelled with their dashes, "-h" and "--help", because whole arguments are compared: "-hx" is
    // reported as "-hx", not as the "x" the parser stumbles on. The result is empty if every
    // argument is known.
    QStringList known;
    for (const QCommandLineOption &option : programOptions()) {
        for (const QString &name : option.names())
            known << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!known.contains(arguments[i]))
            return arguments[i];
    }
    return QString();
}

QString shownArgument(const QString &argument)
{
    // Counts UTF-16 units of the argument before escaping, so the text shown can be longer than
    // this.
    constexpr qsizetype Longest = 60;
    QString shown;
    // The hexadecimal code is padded to two digits but never cut: a bell, code 7, becomes \x07 and
    // the format character U+202E becomes \x202E.
    for (const QChar c : argument.left(Longest)) {
        if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            shown += QStringLiteral("\\x")
                     + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            shown += c;
    }
    if (argument.size() > Longest)
        shown += u'…';
    return shown;
}
