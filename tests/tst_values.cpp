/*
 * Checks small value functions against fixed tables and boundary cases. Where a slot has a partner
 * ending in _data, Qt Test runs the partner first and then the slot once per row, so the two names
 * and the column names must stay in step. The remaining slots carry their own numbers. No state
 * passes between tests: each one builds its own generators and palettes. The program starts
 * without a GUI application object, so nothing here may create a widget or window.
 */
#include "encodedcolor.h"
#include "numbers.h"
#include "randomsource.h"
#include "twips.h"

#include <QTest>

#include <cmath>
#include <limits>

// The pure values, with no window system at all: the leading number of a text, rounding and
// conversions, the random draw and its seed, encoded colours and twips.
class TestValues : public QObject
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
    void seedsFollowTheClock_data();
    void seedsFollowTheClock();
    void encodedColors_data();
    void encodedColors();
    void systemButtonTextFollowsThePalette();
    void badColorsAreRejected();
    void twipsMapToNearestPixel_data();
    void twipsMapToNearestPixel();
    void cellsLaidEdgeToEdgeStayEdgeToEdge();
};

void TestValues::leadingNumber_data()
{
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
    // The e belongs to the number only when digits follow it: 2e3 reads as 2 * 1000, while the
    // next row stops before the e and keeps 2.
    QTest::newRow("exponent") << QStringLiteral("2e3") << 2000.0;
    QTest::newRow("exponent without digits") << QStringLiteral("2e") << 2.0;
    QTest::newRow("no number") << QStringLiteral("abc") << 0.0;
    QTest::newRow("sign alone") << QStringLiteral("-") << 0.0;
    QTest::newRow("point alone") << QStringLiteral(".") << 0.0;
    QTest::newRow("comma is not a decimal point") << QStringLiteral("2,5") << 2.0;
    QTest::newRow("blank inside ends the number") << QStringLiteral("1 2") << 1.0;
    QTest::newRow("palette colour") << QStringLiteral("16777152") << 16777152.0;
}

void TestValues::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The leading :: is needed because the plain name would find this slot, which takes no
    // argument.
    QCOMPARE(::leadingNumber(text), expected);
}

void TestValues::roundsTiesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // These halves are exact in binary, so they are real ties. The even neighbour wins: 2.5 gives
    // 2 and 999.5 gives 1000, where std::round would turn 2.5 into 3.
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

void TestValues::roundsTiesToEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(roundHalfEven(value), expected);
}

void TestValues::integerConversionsRejectWhatDoesNotFit()
{
    // The range applies to the rounded value. 32767.4 rounds to 32767 and fits, and -32768.5 is a
    // tie that goes to the even -32768. Below, 32767.5 ties to 32768, one too many.
    QCOMPARE(toInt16(32767.4), std::int16_t(32767));
    QCOMPARE(toInt16(-32768.5), std::int16_t(-32768));
    QCOMPARE(toInt16(2340.0), std::int16_t(2340));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toInt16(32767.5));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toInt16(-32769.0));
    QCOMPARE(toInt32(2147483647.0), std::numeric_limits<std::int32_t>::max());
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toInt32(2147483647.5));
    // NaN compares false with both limits, so a plain "too small or too large" test would let it
    // through.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toInt32(std::nan("")));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toInt32(HUGE_VAL));
}

void TestValues::unitFloatStaysBelowOne()
{
    QCOMPARE(unitFloatFromBits(0), 0.0f);
    QCOMPARE(unitFloatFromBits(0xFFu), 0.0f); // the low 8 bits are dropped
    QCOMPARE(unitFloatFromBits(0x80000000u), 0.5f);
    // Without the low 8 bits, 24 bits remain, which a float holds exactly: 0xFFFFFF / 2^24 is the
    // largest float below 1. Converting all 32 bits would round up to 2^32 and give 1.0.
    const float largest = unitFloatFromBits(0xFFFFFFFFu);
    // QCOMPARE allows floats a small relative tolerance, so the strict bound needs its own check.
    QVERIFY(largest < 1.0f);
    QCOMPARE(largest, std::nextafter(1.0f, 0.0f));
}

void TestValues::mersenneRandomIsUniformAndRepeatable()
{
    MersenneRandom first;
    MersenneRandom second;
    first.seed(20261218);
    second.seed(20261218);
    int buckets[10] = {};
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float r = first.next();
        QCOMPARE(second.next(), r);
        // This must come before the bucket is counted: a draw of 1.0 would index buckets[10], past
        // the end, and a failed QVERIFY leaves the function first.
        QVERIFY(r >= 0.0f && r < 1.0f);
        ++buckets[static_cast<int>(r * 10)];
    }
    // Each bucket expects 10000 draws and passes from 9001 to 10999. The seed is fixed, so the
    // outcome does not vary between runs.
    for (int count : buckets)
        QVERIFY2(std::abs(count - draws / 10) < draws / 100, "a tenth of the range is off by 10 %");

    // Neighbouring seeds must give different sequences. The first generator is seeded again so
    // that both start from their first draw.
    second.seed(20261219);
    bool differs = false;
    first.seed(20261218);
    for (int i = 0; i < 10; ++i)
        differs = differs || first.next() != second.next();
    QVERIFY(differs);
}

void TestValues::seedsFollowTheClock_data()
{
    QTest::addColumn<qint64>("microseconds");
    QTest::addColumn<quint32>("seed");
    // 2^32 microseconds, about 71.6 minutes. The expected seed is the low 32 bits XOR the high 32
    // bits: wrap + 5 has halves 5 and 1, giving 4, where a sum would give 6. For the last row,
    // 0xE50A0000 XOR 0x000662E3 is 0xE50C62E3.
    constexpr qint64 wrap = qint64(1) << 32;
    QTest::newRow("the epoch") << qint64(0) << quint32(0);
    QTest::newRow("five microseconds") << qint64(5) << quint32(5);
    QTest::newRow("71 minutes later") << wrap << quint32(1);
    QTest::newRow("71 minutes and five microseconds") << wrap + 5 << quint32(4);
    QTest::newRow("three wraps") << 3 * wrap << quint32(3);
    // 18 December 2026, 08:00 UTC.
    QTest::newRow("a school morning") << qint64(1797580800000000) << quint32(0xE50C62E3u);
}

void TestValues::seedsFollowTheClock()
{
    QFETCH(qint64, microseconds);
    QFETCH(quint32, seed);
    QCOMPARE(seedForTime(microseconds), seed);
}

void TestValues::encodedColors_data()
{
    QTest::addColumn<EncodedColor>("encoded");
    QTest::addColumn<QColor>("screen");
    QTest::newRow("255 is pure red") << EncodedColor(255) << QColor(255, 0, 0);
    QTest::newRow("window background") << EncodedColor(0x00FFC0C0) << QColor(0xC0, 0xC0, 0xFF);
    // Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB: 0x80C0FF
    // means blue 80, green C0, red FF.
    QTest::newRow("letter cell") << EncodedColor(0x0080C0FF) << QColor(0xFF, 0xC0, 0x80);
    QTest::newRow("counter cell") << EncodedColor(0x000080FF) << QColor(0xFF, 0x80, 0x00);
    QTest::newRow("light grey") << EncodedColor(14737632) << QColor(0xE0, 0xE0, 0xE0);
    QTest::newRow("black") << EncodedColor(0) << QColor(0, 0, 0);
}

void TestValues::encodedColors()
{
    QFETCH(EncodedColor, encoded);
    QFETCH(QColor, screen);
    QCOMPARE(toScreenColor(encoded, QPalette()), screen);
    QCOMPARE(encodeRgb(screen.red(), screen.green(), screen.blue()), encoded);
    QVERIFY(!isSystemColor(encoded));
}

void TestValues::systemButtonTextFollowsThePalette()
{
    QPalette palette;
    // Three different colours, so that a mixed-up role shows. WindowColor follows QPalette::Base,
    // not QPalette::Window.
    palette.setColor(QPalette::ButtonText, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, QColor(4, 5, 6));
    palette.setColor(QPalette::Text, QColor(7, 8, 9));
    QVERIFY(isSystemColor(ButtonTextColor));
    QCOMPARE(toScreenColor(ButtonTextColor, palette), QColor(1, 2, 3));
    QCOMPARE(toScreenColor(WindowColor, palette), QColor(4, 5, 6));
    QCOMPARE(toScreenColor(WindowTextColor, palette), QColor(7, 8, 9));
}

void TestValues::badColorsAreRejected()
{
    // The colours in the encodedColors table have a zero top byte. These two do not, and must
    // throw instead of losing that byte and passing as ordinary colours.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, toScreenColor(0x80000099u, QPalette()));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, toScreenColor(0x01000000u, QPalette()));
}

void TestValues::twipsMapToNearestPixel_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("client width") << 10095.0 << 673;
    QTest::newRow("client height") << 6360.0 << 424;
    QTest::newRow("one pixel") << 15.0 << 1;
    QTest::newRow("just under half") << 7.0 << 0;
    // 15 twips make a pixel, so 7.5 is exactly half. It goes up to 1, unlike roundHalfEven, which
    // takes 0.5 to 0.
    QTest::newRow("half rounds up") << 7.5 << 1;
    QTest::newRow("frame height") << 1780.0 << 119;
}

void TestValues::twipsMapToNearestPixel()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips), pixels);
}

void TestValues::cellsLaidEdgeToEdgeStayEdgeToEdge()
{
    for (double width : {255.0, 275.0, 295.0, 315.0, 335.0, 355.0, 375.0}) {
        for (int j = 1; j < 26; ++j) {
            const QRect before = TwipRect{120 + (j - 1) * width, 360, width, 375}.toPixels();
            const QRect cell = TwipRect{120 + j * width, 360, width, 375}.toPixels();
            // QRect::right() is the last column inside the rectangle, hence the + 1. With width
            // 275 the edges 120, 395 and 670 fall on pixels 8, 26 and 45, so neighbouring cells
            // are 18 and 19 wide. Rounding the width by itself would give 18 for both and leave a
            // gap.
            QCOMPARE(cell.left(), before.right() + 1);
            QVERIFY(std::abs(cell.width() - width / TwipsPerPixel) < 1.0);
        }
    }
}

QTEST_GUILESS_MAIN(TestValues)
#include "tst_values.moc"
