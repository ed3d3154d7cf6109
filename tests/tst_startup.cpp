/*
 * Checks plain functions that turn arguments, numbers and screen sizes into answers. Most tests
 * are a table and a short test that reads one row, calls one function and compares. The command
 * line is tested in steps: splitQtOptions takes out what belongs to Qt, unknownArgument looks
 * through a list without those options, and shownArgument makes text fit to print, while
 * answerCommandLine is tested for the whole answer. The projector tables go from the space on a
 * screen to a scale, then from a window's size to its place.
 */
#include "commandline.h"
#include "projector.h"
#include "startupchecks.h"

#include <QTest>

#include <utility>

// What the start-up decides before any window exists: what the command line asks for, which
// display scales are usable, and the projector's scale and place.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void commandLineAnswers_data();
    void commandLineAnswers();
    void helpSaysTheKeyboardWorksTheWindow();
    void unknownArgumentIsNamedAsGiven_data();
    void unknownArgumentIsNamedAsGiven();
    void qtOptionsAreLeftToQt_data();
    void qtOptionsAreLeftToQt();
    void argumentsAreShownSafely_data();
    void argumentsAreShownSafely();
    void scaleFactorsAScreenCanShow_data();
    void scaleFactorsAScreenCanShow();
    void projectorScaleFitsTheScreen_data();
    void projectorScaleFitsTheScreen();
    void projectorWindowIsCentred_data();
    void projectorWindowIsCentred();
};

void TestStartup::commandLineAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode"); // -1: the window starts
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errorOutput"); // its first line
    QTest::addColumn<bool>("projector");
    const QString program = QStringLiteral("gledost");
    const QString none;
    const QString version = QStringLiteral("gledost " EXPECTED_VERSION "\n");
    const auto unknown = [](const char *what) {
        return QStringLiteral("gledost: непознат аргумент „%1“; вижте gledost --help.")
            .arg(QString::fromUtf8(what));
    };
    QTest::newRow("nothing") << QStringList{program} << -1 << none << none << false;
    QTest::newRow("--projector") << QStringList{program, QStringLiteral("--projector")} << -1
                                 << none << none << true;
    QTest::newRow("-h") << QStringList{program, QStringLiteral("-h")} << 0
                        << QStringLiteral("Употреба: gledost [--projector]") << none << false;
    // Help wins: the program ends with 0 and the projector option reads false, though it was given
    // first.
    QTest::newRow("--help with --projector")
        << QStringList{program, QStringLiteral("--projector"), QStringLiteral("--help")} << 0
        << QStringLiteral("Употреба: gledost [--projector]") << none << false;
    QTest::newRow("-v") << QStringList{program, QStringLiteral("-v")} << 0 << version << none
                        << false;
    QTest::newRow("--version") << QStringList{program, QStringLiteral("--version")} << 0 << version
                               << none << false;
    QTest::newRow("a file name") << QStringList{program, QStringLiteral("notes.txt")} << 2 << none
                                 << unknown("notes.txt") << false;
    QTest::newRow("an unknown option") << QStringList{program, QStringLiteral("--bogus")} << 2
                                       << none << unknown("--bogus") << false;
    // The option takes no value, so the whole argument is refused and named, not just the part
    // after the equals sign.
    QTest::newRow("a value for --projector")
        << QStringList{program, QStringLiteral("--projector=2")} << 2 << none
        << unknown("--projector=2") << false;
    // The escape character comes back as the four visible characters \x1B, so the message cannot
    // control the terminal that prints it.
    QTest::newRow("a terminal escape") << QStringList{program, QStringLiteral("\x1b]0;x")} << 2
                                       << none << unknown("\\x1B]0;x") << false;
    // Both -platform and its value have to be passed over, or xcb would be refused as unknown with
    // exit code 2.
    QTest::newRow("Qt's own options")
        << QStringList{program, QStringLiteral("-platform"), QStringLiteral("xcb"),
                       QStringLiteral("--projector")}
        << -1 << none << none << true;
}

void TestStartup::commandLineAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errorOutput);
    QFETCH(bool, projector);
    const CommandLineAnswer answer = answerCommandLine(arguments);
    // An empty exit code means that the program goes on to its window; the table writes it as -1.
    QCOMPARE(answer.exitCode.value_or(-1), exitCode);
    // An expected text that ends in a line break, such as the version, is compared whole. Any
    // other, such as the help's first line, is compared with the first line alone.
    if (output.endsWith(u'\n'))
        QCOMPARE(answer.output, output);
    else
        QCOMPARE(answer.output.section(u'\n', 0, 0), output);
    QCOMPARE(answer.errorOutput.section(u'\n', 0, 0), errorOutput);
    QCOMPARE(answer.options.projector, projector);
}

void TestStartup::helpSaysTheKeyboardWorksTheWindow()
{
    const QString help =
        answerCommandLine({QStringLiteral("gledost"), QStringLiteral("--help")}).output;
    // A pupil who cannot see works the whole lesson without a mouse; the help says so in both
    // of its languages.
    QVERIFY2(!help.contains(QStringLiteral("Всичко става с мишката")), qPrintable(help));
    QVERIFY2(!help.contains(QStringLiteral("Everything happens with the mouse")), qPrintable(help));
    // A phrase may run over a line end in the wrapped help; with breaks turned into spaces it is
    // found all the same. The replacement works on a copy because the failure message prints the
    // help as it is.
    const QString joined = QString(help).replace(u'\n', u' ');
    QVERIFY2(joined.contains(QStringLiteral("само с клавиатурата, също и с екранен четец")),
             qPrintable(help));
    QVERIFY2(joined.contains(QStringLiteral("with the keyboard alone and a screen reader")),
             qPrintable(help));
}

void TestStartup::unknownArgumentIsNamedAsGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("a value for a plain option")
        << QStringList{QStringLiteral("gledost"), QStringLiteral("--projector=1")}
        << QStringLiteral("--projector=1");
    // This function does not know Qt's options and names -platform, while answerCommandLine
    // accepts the same pair. It expects a list from which Qt's options are already taken.
    QTest::newRow("a single dash and a word")
        << QStringList{QStringLiteral("gledost"), QStringLiteral("-platform"),
                       QStringLiteral("xcb")}
        << QStringLiteral("-platform");
    QTest::newRow("after a good option")
        << QStringList{QStringLiteral("gledost"), QStringLiteral("--projector"),
                       QStringLiteral("notes.txt")}
        << QStringLiteral("notes.txt");
    // An empty answer means that nothing was unknown. The program's own name, first in the list,
    // is not judged.
    QTest::newRow("all known") << QStringList{QStringLiteral("gledost"), QStringLiteral("-v"),
                                              QStringLiteral("--help")}
                               << QString();
}

void TestStartup::unknownArgumentIsNamedAsGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    QCOMPARE(unknownArgument(arguments), named);
}

void TestStartup::qtOptionsAreLeftToQt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("ours");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("pluginPath");
    QTest::addColumn<QString>("display");
    const QString program = QStringLiteral("gledost");
    const QString projector = QStringLiteral("--projector");
    QTest::newRow("a platform and its value")
        << QStringList{program, QStringLiteral("-platform"), QStringLiteral("xcb"), projector}
        << QStringList{program, projector} << QStringLiteral("xcb") << QString() << QString();
    // Two dashes count like one, and a value after the equals sign is part of the same argument,
    // so --reverse is not taken for the style's value.
    QTest::newRow("two dashes and =")
        << QStringList{program, QStringLiteral("--style=fusion"), QStringLiteral("--reverse")}
        << QStringList{program} << QString() << QString() << QString();
    QTest::newRow("a platform after =")
        << QStringList{program, QStringLiteral("--platform=wayland")} << QStringList{program}
        << QStringLiteral("wayland") << QString() << QString();
    QTest::newRow("a display") << QStringList{program, QStringLiteral("-display"),
                                              QStringLiteral(":1"), QStringLiteral("-widgetcount")}
                               << QStringList{program} << QString() << QString()
                               << QStringLiteral(":1");
    QTest::newRow("a plug-in folder")
        << QStringList{program, QStringLiteral("-platformpluginpath"), QStringLiteral("C:/qt"),
                       QStringLiteral("-platform"), QStringLiteral("windows")}
        << QStringList{program} << QStringLiteral("windows") << QStringLiteral("C:/qt")
        << QString();
    // Beginning like one of Qt's options is not enough: -platformx stays with the program, and so
    // does the xcb after it.
    QTest::newRow("not Qt's") << QStringList{program, QStringLiteral("-platformx"),
                                             QStringLiteral("xcb")}
                              << QStringList{program, QStringLiteral("-platformx"),
                                             QStringLiteral("xcb")}
                              << QString() << QString() << QString();
    // The argument after -qwindowtitle is its value whatever it looks like, so --projector does
    // not reach the program's own list.
    QTest::newRow("a value that looks like an option")
        << QStringList{program, QStringLiteral("-qwindowtitle"), QStringLiteral("--projector")}
        << QStringList{program} << QString() << QString() << QString();
}

void TestStartup::qtOptionsAreLeftToQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, ours);
    QFETCH(QString, platform);
    QFETCH(QString, pluginPath);
    QFETCH(QString, display);
    const QtOptionsSplit split = splitQtOptions(arguments);
    QCOMPARE(split.ours, ours);
    QCOMPARE(split.windowSystem.platform, platform);
    QCOMPARE(split.windowSystem.pluginPath, pluginPath);
    QCOMPARE(split.windowSystem.display, display);
}

void TestStartup::argumentsAreShownSafely_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QStringLiteral("--проектор") << QStringLiteral("--проектор");
    QTest::newRow("a line break and a tab")
        << QStringLiteral("a\nb\tc") << QStringLiteral("a\\nb\\tc");
    QTest::newRow("a terminal escape") << QStringLiteral("\x1b[2J") << QStringLiteral("\\x1B[2J");
    // This character would reverse the order in which the text after it is displayed, so it is
    // written out by its code, 202E.
    QTest::newRow("a right-to-left override")
        << QStringLiteral("ab\u202Ec") << QStringLiteral("ab\\x202Ec");
    QTest::newRow("sixty characters stay") << QString(60, u'x') << QString(60, u'x');
    // Sixty characters are kept and an ellipsis is added, so 5000 become 61, while exactly 60 stay
    // as they are.
    QTest::newRow("longer ones are cut") << QString(5000, u'x') << QString(60, u'x') + u'…';
}

void TestStartup::argumentsAreShownSafely()
{
    QFETCH(QString, argument);
    QFETCH(QString, shown);
    QCOMPARE(shownArgument(argument), shown);
}

void TestStartup::scaleFactorsAScreenCanShow_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("usable");
    // Both ends of the range are usable, 0.25 and 10, while 0.2 and 10.5 fall just outside. Words
    // that can parse as numbers, inf and nan, are refused, and so is a decimal comma.
    const std::pair<const char *, bool> rows[] = {
        {"1", true},    {"0.25", true},   {"1.5", true},    {"10", true},
        {"0", false},   {"-2", false},    {"0.2", false},   {"10.5", false},
        {"100", false}, {"32767", false}, {"1e308", false}, {"inf", false},
        {"nan", false}, {"abc", false},   {"", false},      {"2,5", false}};
    for (const auto &[value, usable] : rows)
        QTest::addRow("%s", *value ? value : "empty") << QString::fromLatin1(value) << usable;
}

void TestStartup::scaleFactorsAScreenCanShow()
{
    QFETCH(QString, value);
    QFETCH(bool, usable);
    QCOMPARE(isUsableScaleFactor(value), usable);
}

void TestStartup::projectorScaleFitsTheScreen_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("scale");
    // The window is 673 by 424 at scale 1, and the tighter side sets the limit. On 1366 x 768 the
    // width allows 2.03 but the height only 768 / 424 = 1.81; the expected 1.70 makes the window
    // 721 high and leaves some room.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 1.50;
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 1.85;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << 1.70;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 2.45;
    // The scale stays within 1 and 3: a screen of 640 is narrower than the window and still gives
    // 1, and 7680 x 4320 could hold ten times the size but gives 3.
    QTest::newRow("smaller than the window") << QSize(640, 480) << 1.0;
    QTest::newRow("very large") << QSize(7680, 4320) << 3.0;
}

void TestStartup::projectorScaleFitsTheScreen()
{
    QFETCH(QSize, available);
    QFETCH(double, scale);
    // QCOMPARE allows doubles a tiny relative difference, so a calculated scale need not match the
    // table to the last bit.
    QCOMPARE(projectorScale(available), scale);
}

void TestStartup::projectorWindowIsCentred_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    // Half of the space left over on each axis, rounded down: (1366 - 1144) / 2 = 111 and (768 -
    // 721) / 2 = 23.
    QTest::newRow("1366 x 768 at 1.70")
        << QSize(1144, 721) << QRect(0, 0, 1366, 768) << QPoint(111, 23);
    // The corner of the available area is added to the half: 32 + (736 - 424) / 2 = 188 here, and
    // 1920 + 175 = 2095 on the second screen.
    QTest::newRow("beside a panel")
        << QSize(673, 424) << QRect(0, 32, 1024, 736) << QPoint(175, 188);
    QTest::newRow("a second screen")
        << QSize(673, 424) << QRect(1920, 0, 1024, 768) << QPoint(2095, 172);
    // Half of the leftover would be negative here, so the window goes to the area's corner and its
    // top left stays in view.
    QTest::newRow("larger than the screen")
        << QSize(673, 424) << QRect(0, 0, 640, 400) << QPoint(0, 0);
}

void TestStartup::projectorWindowIsCentred()
{
    QFETCH(QSize, window);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(projectorPlace(window, available), place);
}

// This macro creates just a QCoreApplication, so the tests run without a display, and the
// functions they call must not need widgets or a screen.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
