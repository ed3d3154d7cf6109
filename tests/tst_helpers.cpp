/*
 * Checks the small functions beneath the window: number parsing and rounding, random values,
 * colours, twips, indexed control arrays, command-line arguments, and the scale and place of the
 * projector window. Most tests are tables, where a _data slot lists inputs with expected results
 * and its namesake passes each row to one function. No form is built and no state is shared
 * between tests, so a failing row points straight at one function. The rows sit mainly at the
 * edges where a rule changes, such as ties, limits and empty text.
 */
#include "app/commandline.h"
#include "app/projector.h"
#include "app/startupchecks.h"
#include "ui/controlarray.h"
#include "values/encodedcolor.h"
#include "values/numbers.h"
#include "values/randomsource.h"
#include "values/twips.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <limits>
#include <utility>

// Each slot checks one function or one closely tied group. Several slots bear the name of the
// function under test, which matters for how they call it.
class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    void leadingNumber_data();
    void leadingNumber();
    void roundsTiesToEven_data();
    void roundsTiesToEven();
    void integerConversionsRejectWhatDoesNotFit();
    void unitFloatStaysBelowOne();
    void mersenneRandomIsUniformAndRepeatable();
    void timeOfDaySeedChanges();
    void encodedColors_data();
    void encodedColors();
    void systemButtonTextFollowsThePalette();
    void badColorsAreRejected();
    void twipsMapToNearestPixel_data();
    void twipsMapToNearestPixel();
    void cellsLaidEdgeToEdgeStayEdgeToEdge();
    void controlArrayChecksEveryIndex();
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

void TestHelpers::leadingNumber_data()
{
    // The longest number at the start counts and the rest is ignored, so "2e" stops before the
    // exponent and gives 2, and "2,5" also gives 2 whatever the locale. Text without a number
    // gives 0 and raises no error, which means callers cannot tell "abc" from "0".
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << QStringLiteral("375") << 375.0;
    QTest::newRow("trailing letters") << QStringLiteral("12abc") << 12.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("leading blank") << QStringLiteral(" 7") << 7.0;
    QTest::newRow("leading tab") << QStringLiteral("\t9") << 9.0;
    QTest::newRow("negative") << QStringLiteral("-3") << -3.0;
    QTest::newRow("plus sign") << QStringLiteral("+4") << 4.0;
    QTest::newRow("fraction") << QStringLiteral("2.5x") << 2.5;
    QTest::newRow("bare fraction") << QStringLiteral(".5") << 0.5;
    QTest::newRow("point without digits") << QStringLiteral("5.") << 5.0;
    QTest::newRow("exponent") << QStringLiteral("2e3") << 2000.0;
    QTest::newRow("exponent without digits") << QStringLiteral("2e") << 2.0;
    QTest::newRow("no number") << QStringLiteral("abc") << 0.0;
    QTest::newRow("sign alone") << QStringLiteral("-") << 0.0;
    QTest::newRow("point alone") << QStringLiteral(".") << 0.0;
    QTest::newRow("comma is not a decimal point") << QStringLiteral("2,5") << 2.0;
    QTest::newRow("blank inside ends the number") << QStringLiteral("1 2") << 1.0;
    QTest::newRow("palette colour") << QStringLiteral("16777152") << 16777152.0;
}

void TestHelpers::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The leading :: is needed because the slot of the same name hides the global function inside
    // the class.
    QCOMPARE(::leadingNumber(text), expected);
}

void TestHelpers::roundsTiesToEven_data()
{
    // A value exactly halfway goes to the even neighbour: 62.5 gives 62, where rounding half away
    // from zero would give 63, while 999.5 gives 1000. The last two rows show that values just
    // beside a tie go to the nearest integer as usual.
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("62.5") << 62.5 << 62.0;
    QTest::newRow("999.5") << 999.5 << 1000.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-3.5") << -3.5 << -4.0;
    QTest::newRow("below a tie") << 2.4999 << 2.0;
    QTest::newRow("above a tie") << 2.5001 << 3.0;
}

void TestHelpers::roundsTiesToEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(roundHalfEven(value), expected);
}

// The limit applies after rounding, not before. So 32767.4 becomes 32767 and fits, 32767.5 ties to
// the even 32768 and throws, and -32768.5 ties to -32768 and fits.
void TestHelpers::integerConversionsRejectWhatDoesNotFit()
{
    QCOMPARE(toInt16(32767.4), std::int16_t(32767));
    QCOMPARE(toInt16(-32768.5), std::int16_t(-32768));
    QCOMPARE(toInt16(2340.0), std::int16_t(2340));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toInt16(32767.5));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toInt16(-32769.0));
    QCOMPARE(toInt32(2147483647.0), std::numeric_limits<std::int32_t>::max());
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toInt32(2147483647.5));
    // NaN compares false with both limits, so a check for "too small or too large" alone would let
    // it through to an undefined conversion.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toInt32(std::nan("")));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toInt32(HUGE_VAL));
}

// A float holds 24 significant bits, so the upper 24 of the 32 are used: 0x80000000 gives 8388608
// / 16777216 = 0.5, and all ones give 16777215 / 16777216. Converting all 32 bits could round up
// to 1.0. QCOMPARE allows floats a small relative difference, so the strict comparison with 1 is
// the one that proves the bound.
void TestHelpers::unitFloatStaysBelowOne()
{
    QCOMPARE(unitFloatFromBits(0), 0.0f);
    QCOMPARE(unitFloatFromBits(0xFFu), 0.0f); // the low 8 bits are dropped
    QCOMPARE(unitFloatFromBits(0x80000000u), 0.5f);
    const float largest = unitFloatFromBits(0xFFFFFFFFu);
    QVERIFY(largest < 1.0f);
    QCOMPARE(largest, std::nextafter(1.0f, 0.0f));
}

void TestHelpers::mersenneRandomIsUniformAndRepeatable()
{
    MersenneRandom first;
    MersenneRandom second;
    // Fixed seeds make each run draw the same numbers, so the check of the spread cannot fail now
    // and then by chance.
    first.seed(20261218);
    second.seed(20261218);
    int buckets[10] = {};
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float r = first.next();
        QCOMPARE(second.next(), r);
        QVERIFY(r >= 0.0f && r < 1.0f);
        // The index stays within 0 to 9 because r was checked to be below 1 just before. Each
        // bucket should receive about 10000 of the 100000 draws, and a deviation of 1000 or more
        // fails.
        ++buckets[static_cast<int>(r * 10)];
    }
    for (int count : buckets)
        QVERIFY2(std::abs(count - draws / 10) < draws / 100, "a tenth of the range is off by 10 %");

    // The first generator is seeded again to restart its sequence, because it has already made
    // 100000 draws. Neighbouring seeds must then differ somewhere in ten draws.
    second.seed(20261219);
    bool differs = false;
    first.seed(20261218);
    for (int i = 0; i < 10; ++i)
        differs = differs || first.next() != second.next();
    QVERIFY(differs);
}

// Two readings 2 ms apart must differ, so the seed has to move in steps finer than whole seconds.
void TestHelpers::timeOfDaySeedChanges()
{
    const std::uint32_t before = timeOfDaySeed();
    QTest::qSleep(2);
    QVERIFY(timeOfDaySeed() != before);
}

void TestHelpers::encodedColors_data()
{
    // The lowest byte is red and the third is blue, the reverse of the usual RRGGBB: 0x0080C0FF is
    // red FF, green C0, blue 80. Each row is checked in both directions, decoding and encoding.
    QTest::addColumn<EncodedColor>("encoded");
    QTest::addColumn<QColor>("screen");
    QTest::newRow("255 is pure red") << EncodedColor(255) << QColor(255, 0, 0);
    QTest::newRow("window background") << EncodedColor(0x00FFC0C0) << QColor(0xC0, 0xC0, 0xFF);
    QTest::newRow("letter cell") << EncodedColor(0x0080C0FF) << QColor(0xFF, 0xC0, 0x80);
    QTest::newRow("counter cell") << EncodedColor(0x000080FF) << QColor(0xFF, 0x80, 0x00);
    QTest::newRow("light grey") << EncodedColor(14737632) << QColor(0xE0, 0xE0, 0xE0);
    QTest::newRow("black") << EncodedColor(0) << QColor(0, 0, 0);
}

void TestHelpers::encodedColors()
{
    QFETCH(EncodedColor, encoded);
    QFETCH(QColor, screen);
    QCOMPARE(toScreenColor(encoded, QPalette()), screen);
    QCOMPARE(encodeRgb(screen.red(), screen.green(), screen.blue()), encoded);
    QVERIFY(!isSystemColor(encoded));
}

void TestHelpers::systemButtonTextFollowsThePalette()
{
    QPalette palette;
    // The three roles get different colours, so a constant mapped to the wrong role would show up.
    palette.setColor(QPalette::ButtonText, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, QColor(4, 5, 6));
    palette.setColor(QPalette::Text, QColor(7, 8, 9));
    QVERIFY(isSystemColor(ButtonTextColor));
    QCOMPARE(toScreenColor(ButtonTextColor, palette), QColor(1, 2, 3));
    QCOMPARE(toScreenColor(WindowColor, palette), QColor(4, 5, 6));
    QCOMPARE(toScreenColor(WindowTextColor, palette), QColor(7, 8, 9));
}

// The first value has the top bit set but names no known system colour. The second has a bit just
// above the three colour bytes. Both must throw instead of yielding some colour.
void TestHelpers::badColorsAreRejected()
{
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, toScreenColor(0x80000099u, QPalette()));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, toScreenColor(0x01000000u, QPalette()));
}

void TestHelpers::twipsMapToNearestPixel_data()
{
    // There are 15 twips to a pixel, so 1780 is 118.67 and becomes 119. A half goes up here: 7.5
    // twips make 1 pixel, whereas roundHalfEven(0.5) gives 0.
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("client width") << 10095.0 << 673;
    QTest::newRow("client height") << 6360.0 << 424;
    QTest::newRow("one pixel") << 15.0 << 1;
    QTest::newRow("just under half") << 7.0 << 0;
    QTest::newRow("half rounds up") << 7.5 << 1;
    QTest::newRow("frame height") << 1780.0 << 119;
}

void TestHelpers::twipsMapToNearestPixel()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips), pixels);
}

// Both edges of a cell are rounded, not its left edge and its width. With a width of 275, cell 1
// runs from 395 to 670 twips, that is pixels 26 to 45, so it is 19 wide while cell 0 is 18.
// Rounding the width to 18 each time would leave a gap before cell 2, which starts at 45. The
// price is a width that may be off by less than one pixel.
void TestHelpers::cellsLaidEdgeToEdgeStayEdgeToEdge()
{
    for (double width : {255.0, 275.0, 295.0, 315.0, 335.0, 355.0, 375.0}) {
        for (int j = 1; j < 26; ++j) {
            const QRect before = TwipRect{120 + (j - 1) * width, 360, width, 375}.toPixels();
            const QRect cell = TwipRect{120 + j * width, 360, width, 375}.toPixels();
            QCOMPARE(cell.left(), before.right() + 1);
            QVERIFY(std::abs(cell.width() - width / TwipsPerPixel) < 1.0);
        }
    }
}

// The array hands back the very element it was given, not a copy, as the comparison of addresses
// shows. An index below 0 or equal to the count throws, and the message carries the array's name,
// the index and the valid range, so an uncaught error can be traced to its control.
void TestHelpers::controlArrayChecksEveryIndex()
{
    int a = 1;
    int b = 2;
    ControlArray<int> array(QStringLiteral("Numbers"), {&a, &b});
    QCOMPARE(array.count(), std::int16_t(2));
    QCOMPARE(&array(1), &b);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, array(2));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, array(-1));
    try {
        array(7);
        QFAIL("no error for a missing element");
    } catch (const std::out_of_range &error) {
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Numbers(7) does not exist: the array holds elements 0 to 1"));
    }
}

void TestHelpers::unknownArgumentIsNamedAsGiven_data()
{
    // Element 0 is the program's name and is never reported. The first argument that is not known
    // comes back whole, just as it was typed, and an empty string means that all were known. Qt's
    // own -platform counts as unknown here, so Qt's options have to be split off first if they are
    // to be accepted.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("a value for a plain option") << QStringList{QStringLiteral("gledost"), QStringLiteral("--projector=1")}
                                                 << QStringLiteral("--projector=1");
    QTest::newRow("a single dash and a word") << QStringList{QStringLiteral("gledost"), QStringLiteral("-platform"), QStringLiteral("xcb")}
                                              << QStringLiteral("-platform");
    QTest::newRow("after a good option") << QStringList{QStringLiteral("gledost"), QStringLiteral("--projector"), QStringLiteral("notes.txt")}
                                         << QStringLiteral("notes.txt");
    QTest::newRow("all known") << QStringList{QStringLiteral("gledost"), QStringLiteral("-v"), QStringLiteral("--help")} << QString();
}

void TestHelpers::unknownArgumentIsNamedAsGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    QCOMPARE(unknownArgument(arguments), named);
}

void TestHelpers::qtOptionsAreLeftToQt_data()
{
    // What is ours keeps its order and still starts with the program's name. An option with a
    // separate value takes the next argument along, even one that looks like --projector, while
    // -platformx stays because the whole name must match. One dash or two, and a value after =,
    // are all understood.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("ours");
    QTest::addColumn<QString>("platform");
    const QString program = QStringLiteral("gledost");
    const QString projector = QStringLiteral("--projector");
    QTest::newRow("a platform and its value")
        << QStringList{program, QStringLiteral("-platform"), QStringLiteral("xcb"), projector}
        << QStringList{program, projector} << QStringLiteral("xcb");
    QTest::newRow("two dashes and =")
        << QStringList{program, QStringLiteral("--style=fusion"), QStringLiteral("--reverse")}
        << QStringList{program} << QString();
    QTest::newRow("a platform after =")
        << QStringList{program, QStringLiteral("--platform=wayland")} << QStringList{program}
        << QStringLiteral("wayland");
    QTest::newRow("a display")
        << QStringList{program, QStringLiteral("-display"), QStringLiteral(":1"), QStringLiteral("-widgetcount")}
        << QStringList{program} << QString();
    QTest::newRow("not Qt's") << QStringList{program, QStringLiteral("-platformx"), QStringLiteral("xcb")}
                              << QStringList{program, QStringLiteral("-platformx"), QStringLiteral("xcb")}
                              << QString();
    QTest::newRow("a value that looks like an option")
        << QStringList{program, QStringLiteral("-qwindowtitle"), QStringLiteral("--projector")}
        << QStringList{program} << QString();
}

void TestHelpers::qtOptionsAreLeftToQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, ours);
    QFETCH(QString, platform);
    const QtOptionsSplit split = splitQtOptions(arguments);
    QCOMPARE(split.ours, ours);
    QCOMPARE(split.platform, platform);
}

void TestHelpers::argumentsAreShownSafely_data()
{
    // Control and direction characters are replaced by visible escapes so that they cannot act on
    // the terminal or reorder the message, while Cyrillic letters stay readable. Up to 60
    // characters are kept, and anything longer is cut there and ends in an ellipsis.
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QStringLiteral("--проектор") << QStringLiteral("--проектор");
    QTest::newRow("a line break and a tab") << QStringLiteral("a\nb\tc") << QStringLiteral("a\\nb\\tc");
    QTest::newRow("a terminal escape") << QStringLiteral("\x1b[2J") << QStringLiteral("\\x1B[2J");
    QTest::newRow("a right-to-left override") << QStringLiteral("ab\u202Ec") << QStringLiteral("ab\\x202Ec");
    QTest::newRow("sixty characters stay") << QString(60, u'x') << QString(60, u'x');
    QTest::newRow("longer ones are cut") << QString(5000, u'x') << QString(60, u'x') + u'…';
}

void TestHelpers::argumentsAreShownSafely()
{
    QFETCH(QString, argument);
    QFETCH(QString, shown);
    QCOMPARE(shownArgument(argument), shown);
}

void TestHelpers::scaleFactorsAScreenCanShow_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("usable");
    // Both ends of the range count as usable, 0.25 and 10. The texts "inf" and "nan" can be parsed
    // as numbers, so they need rows of their own beside "abc" and the empty text.
    const std::pair<const char *, bool> rows[] = {
        {"1", true}, {"0.25", true}, {"1.5", true}, {"10", true}, {"0", false}, {"-2", false},
        {"0.2", false}, {"10.5", false}, {"100", false}, {"32767", false}, {"1e308", false},
        {"inf", false}, {"nan", false}, {"abc", false}, {"", false}};
    for (const auto &[value, usable] : rows)
        QTest::addRow("%s", *value ? value : "empty") << QString::fromLatin1(value) << usable;
}

void TestHelpers::scaleFactorsAScreenCanShow()
{
    QFETCH(QString, value);
    QFETCH(bool, usable);
    QCOMPARE(isUsableScaleFactor(value), usable);
}

void TestHelpers::projectorScaleFitsTheScreen_data()
{
    // For a window of 673 x 424, 1.50 is 1010 pixels wide and fits 1024, while 1.55 would need
    // 1043. On 1366 x 768 the height decides: 1.75 would be 742 high, yet the answer is 1.70, so
    // some height is kept back. The result never drops below 1, even on a screen that is too
    // small, and stops at 3.
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("scale");
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 1.50;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << 1.70;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 2.45;
    QTest::newRow("smaller than the window") << QSize(640, 480) << 1.0;
    QTest::newRow("very large") << QSize(7680, 4320) << 3.0;
}

void TestHelpers::projectorScaleFitsTheScreen()
{
    QFETCH(QSize, available);
    QFETCH(double, scale);
    QCOMPARE(projectorScale(available), scale);
}

void TestHelpers::projectorWindowIsCentred_data()
{
    // The free space is halved and rounded down, then added to the corner of the available area:
    // (1366 - 1144) / 2 = 111, and beside the panel 32 + (736 - 424) / 2 = 188. A window larger
    // than the area would get a negative offset, so it is put at the area's corner, which keeps
    // its top left in view.
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("1366 x 768 at 1.70") << QSize(1144, 721) << QRect(0, 0, 1366, 768) << QPoint(111, 23);
    QTest::newRow("beside a panel") << QSize(673, 424) << QRect(0, 32, 1024, 736) << QPoint(175, 188);
    QTest::newRow("a second screen") << QSize(673, 424) << QRect(1920, 0, 1024, 768) << QPoint(2095, 172);
    QTest::newRow("larger than the screen") << QSize(673, 424) << QRect(0, 0, 640, 400) << QPoint(0, 0);
}

void TestHelpers::projectorWindowIsCentred()
{
    QFETCH(QSize, window);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(projectorPlace(window, available), place);
}

// An application object exists before the slots run, which the palette used in the colour tests
// relies on for its defaults.
QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
