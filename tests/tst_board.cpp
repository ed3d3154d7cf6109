/*
 * Checks a letter board in isolation, through the captions, colours, pixels and list lines that
 * its handlers leave behind. Each test builds a fresh fixture, which creates the controls from a
 * small layout table and loads the board, then makes ticks, clicks or a width change and reads the
 * controls back. Ticks get their letter from a number set in the fixture, while clicks name it
 * directly. The table-driven tests pin down rounding, both in choosing a letter or advancing a
 * counter and in turning twips into pixels.
 */
#include "controlrow.h"
#include "formbuilder.h"
#include "letterboard.h"
#include "support/items.h"
#include "support/pixels.h"
#include "support/sequencerandom.h"

#include <QTest>

#include <cmath>

// The letter board alone, on its own controls: which letters show, the counters, the caption,
// the newest lines of the row in the list, and the width of its cells.
class TestBoard : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsTheWholeAlphabet();
    void tickPicksTheLetter_data();
    void tickPicksTheLetter();
    void firstToggleHidesOneLetter();
    void hiddenLetterLeavesOnlyItsCell();
    void twoClicksRestoreTheRow();
    void allHiddenGivesBlanksAndZero();
    void ninthLineDropsTheFirst();
    void counterAdvances_data();
    void counterAdvances();
    void clickOutsideTheRowIsAnError();
    void cellWidthRelaysTheRow_data();
    void cellWidthRelaysTheRow();
};

namespace {

// Just the controls the board is given, where the window has them.
// clang-format off
const std::vector<ControlRow> boardLayout{
    {ControlKind::Frame, "Frame1", -1, "MainForm", 240, 360, 9615, 1215, 0x00FFC0C0, u""},
    {ControlKind::Label, "Label2", 0, "Frame1", 120, 360, 375, 375, 0x0080C0FF, u"", Centred, 26, 360},
    {ControlKind::Label, "Label3", 0, "Frame1", 120, 720, 375, 375, 0x000080FF, u"", Centred, 26, 360},
    {ControlKind::ListBox, "List1", -1, "MainForm", 2880, 1800, 4935, 2340, WindowColor, u""},
};
// clang-format on

// A board on its own controls, loaded as the window loads it, with a fixed sequence of draws.
struct BoardFixture
{
    BoardFixture()
    {
        // The window's font, in which the letters are drawn.
        form.setFont(QFont(QStringLiteral("Times New Roman"), 12));
        board.Load();
    }

    QWidget form;
    // Members are initialised in the order they stand: the registry needs the form, c needs the
    // arrays, and the board needs c and random. Moving one above what it uses would hand it an
    // unbuilt object.
    const ControlRegistry registry = buildControls(form, boardLayout);
    const ControlArray<Label> letters = registry.array<Label>(QStringLiteral("Label2"));
    const ControlArray<Label> counters = registry.array<Label>(QStringLiteral("Label3"));
    const BoardControls c{letters, counters, registry.single<Frame>(QStringLiteral("Frame1")),
                          registry.single<ListBox>(QStringLiteral("List1"))};
    SequenceRandom random;
    LetterBoard board{c, random};
};

int differingPositions(const QString &a, const QString &b)
{
    // b must be at least as long as a; anything it has past the end of a is not counted.
    int count = 0;
    for (int i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// The same colour as 0x0080C0FF in the layout, where red is the low byte: FF, C0, 80.
const QColor apricot(0xFF, 0xC0, 0x80);

} // namespace

void TestBoard::loadShowsTheWholeAlphabet()
{
    BoardFixture f;
    for (std::int16_t i = 0; i < 26; ++i) {
        QCOMPARE(f.c.letterCells(i).caption(), QString(alphabet[i]));
        QCOMPARE(f.c.counterCells(i).caption(), QStringLiteral("0"));
        QVERIFY(pixelsOtherThan(grabbed(f.c.letterCells(i)), apricot) > 0);
    }
    QCOMPARE(f.board.visibleCount(), std::int16_t(26));
    QCOMPARE(f.c.letterRowFrame.caption(), QStringLiteral("Видими: 26"));
    QCOMPARE(f.c.lineList.itemCount(), 0);
}

void TestBoard::tickPicksTheLetter_data()
{
    QTest::addColumn<float>("draw");
    QTest::addColumn<int>("letter");
    QTest::newRow("zero") << 0.0f << 0;
    QTest::newRow("25 is Z") << 0.025f << 25;
    QTest::newRow("26 wraps to A") << 0.026f << 0;
    QTest::newRow("62.5 rounds to even 62") << 0.0625f << 10;
    QTest::newRow("187.5 rounds to even 188") << 0.1875f << 6;
    QTest::newRow("312.5 rounds to even 312") << 0.3125f << 0;
    QTest::newRow("999.6 rounds to 1000") << 0.9996f << 12;
    QTest::newRow("largest draw") << std::nextafter(1.0f, 0.0f) << 12;
}

void TestBoard::tickPicksTheLetter()
{
    QFETCH(float, draw);
    QFETCH(int, letter);
    BoardFixture f;
    f.random.draws = {draw};
    f.board.Timer1_Timer();
    QCOMPARE(f.board.currentLetter(), std::int16_t(letter));
    QCOMPARE(f.c.counterCells(static_cast<std::int16_t>(letter)).caption(), QStringLiteral("1"));
    // Every letter was visible before the tick, so the single blank in the first line stands at
    // the chosen letter.
    QCOMPARE(f.c.lineList.itemText(0).indexOf(u' '), letter);
}

void TestBoard::firstToggleHidesOneLetter()
{
    BoardFixture f;
    f.random.draws = {0.007f}; // letter H
    f.board.Timer1_Timer();
    QCOMPARE(f.board.visibleCount(), std::int16_t(25));
    QCOMPARE(f.c.letterRowFrame.caption(), QStringLiteral("Видими: 25"));
    QCOMPARE(f.c.counterCells(7).caption(), QStringLiteral("1"));
    QCOMPARE(f.c.counterCells(6).caption(), QStringLiteral("0"));
    QCOMPARE(itemsOf(f.c.lineList), QStringList{QStringLiteral("ABCDEFG IJKLMNOPQRSTUVWXYZ")});
    QCOMPARE(f.c.letterCells(7).foreColor(), f.c.letterCells(7).backColor());
}

void TestBoard::hiddenLetterLeavesOnlyItsCell()
{
    BoardFixture f;
    f.board.Label2_Click(3);
    const QImage hidden = grabbed(f.c.letterCells(3));
    // An image with no pixels would meet the zero count below without showing anything.
    QVERIFY(!hidden.isNull());
    QCOMPARE(pixelsOtherThan(hidden, apricot), 0);
    // Its neighbours still show their letters.
    QVERIFY(pixelsOtherThan(grabbed(f.c.letterCells(2)), apricot) > 20);
    QVERIFY(pixelsOtherThan(grabbed(f.c.letterCells(4)), apricot) > 20);
}

void TestBoard::twoClicksRestoreTheRow()
{
    BoardFixture f;
    f.board.Label2_Click(12);
    f.board.Label2_Click(12);
    // Each click adds the row as it stands after the change, so the first line has its blank at M,
    // index 12, and the second is whole again.
    const QStringList added = itemsOf(f.c.lineList);
    QCOMPARE(added.size(), 2);
    QCOMPARE(added[0], QStringLiteral("ABCDEFGHIJKL NOPQRSTUVWXYZ"));
    QCOMPARE(added[1], alphabet);
    QCOMPARE(differingPositions(added[0], added[1]), 1);
    QCOMPARE(f.c.counterCells(12).caption(), QStringLiteral("2"));
    QCOMPARE(f.board.visibleCount(), std::int16_t(26));
    QCOMPARE(f.c.letterRowFrame.caption(), QStringLiteral("Видими: 26"));
    QCOMPARE(f.c.letterCells(12).foreColor(), ButtonTextColor);
    QVERIFY(pixelsOtherThan(grabbed(f.c.letterCells(12)), apricot) > 20);
}

void TestBoard::allHiddenGivesBlanksAndZero()
{
    BoardFixture f;
    for (std::int16_t i = 0; i < 26; ++i)
        f.board.Label2_Click(i);
    QCOMPARE(f.board.visibleCount(), std::int16_t(0));
    QCOMPARE(f.c.letterRowFrame.caption(), QStringLiteral("Видими: 0"));
    const QStringList shown = itemsOf(f.c.lineList);
    // Of the 26 lines added the list keeps the last 8, from the one with A to S hidden to the one
    // that is all blanks.
    QCOMPARE(shown.size(), 8);
    QCOMPARE(shown.last(), QString(26, u' '));
    for (int i = 1; i < shown.size(); ++i)
        QCOMPARE(differingPositions(shown[i - 1], shown[i]), 1);
    for (std::int16_t i = 0; i < 26; ++i)
        QCOMPARE(pixelsOtherThan(grabbed(f.c.letterCells(i)), apricot), 0);
}

void TestBoard::ninthLineDropsTheFirst()
{
    BoardFixture f;
    QStringList added;
    for (std::int16_t i = 0; i < 9; ++i) {
        f.board.Label2_Click(i);
        added << f.c.lineList.itemText(f.c.lineList.itemCount() - 1);
        QCOMPARE(f.c.lineList.itemCount(), std::min(i + 1, 8));
    }
    // Nine lines were added and one dropped, so the list must equal the history from its second
    // entry, in which A and B are both hidden.
    QCOMPARE(itemsOf(f.c.lineList), added.mid(1));
    QCOMPARE(f.c.lineList.itemText(0), QStringLiteral("  CDEFGHIJKLMNOPQRSTUVWXYZ"));
}

// The rows fit one rule: round the caption's leading number with halves to even, take the
// remainder by 100, add 1, and never go below 1. So 250 gives 50 + 1 = 51, -150 gives -50 + 1 =
// -49 and is raised to 1, and 99.5 rounds to 100 and starts again at 1.
void TestBoard::counterAdvances_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("first change") << QStringLiteral("0") << QStringLiteral("1");
    QTest::newRow("to a hundred") << QStringLiteral("99") << QStringLiteral("100");
    QTest::newRow("a hundred wraps to one") << QStringLiteral("100") << QStringLiteral("1");
    QTest::newRow("past a hundred") << QStringLiteral("250") << QStringLiteral("51");
    QTest::newRow("negative clamps to one") << QStringLiteral("-5") << QStringLiteral("1");
    QTest::newRow("far negative clamps to one") << QStringLiteral("-150") << QStringLiteral("1");
    QTest::newRow("leading number") << QStringLiteral("12abc") << QStringLiteral("13");
    QTest::newRow("empty") << QString() << QStringLiteral("1");
    QTest::newRow("half rounds to even 98") << QStringLiteral("98.5") << QStringLiteral("99");
    QTest::newRow("half rounds to even 100") << QStringLiteral("99.5") << QStringLiteral("1");
}

void TestBoard::counterAdvances()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    BoardFixture f;
    // The click goes on from whatever the caption says, so writing the caption is enough to set
    // the starting count.
    f.c.counterCells(20).setCaption(before);
    f.board.Label2_Click(20);
    QCOMPARE(f.c.counterCells(20).caption(), after);
}

void TestBoard::clickOutsideTheRowIsAnError()
{
    BoardFixture f;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.board.Label2_Click(26));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.board.Label2_Click(-1));
    // The rejected clicks must change nothing: the row is still whole and no line was added.
    QCOMPARE(f.board.visibleCount(), std::int16_t(26));
    QCOMPARE(f.c.lineList.itemCount(), 0);
}

// A pixel is 15 twips here. A cell's left is 120 + cell * width, rounded to a pixel: at 275 twips
// cell 1 starts at 395 / 15 = 26.3, so 26. Its width runs to the next cell's rounded left, 670 /
// 15 = 44.7, so 45 - 26 = 19, although 275 / 15 alone would round to 18.
void TestBoard::cellWidthRelaysTheRow_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<QList<int>>("pixelLefts"); // cells 0, 1, 12 and 25
    QTest::addColumn<int>("pixelWidth");        // of cell 1
    QTest::newRow("255 twips") << 255.0f << QList<int>{8, 25, 212, 433} << 17;
    QTest::newRow("275 twips") << 275.0f << QList<int>{8, 26, 228, 466} << 19;
    QTest::newRow("295 twips") << 295.0f << QList<int>{8, 28, 244, 500} << 19;
    QTest::newRow("315 twips") << 315.0f << QList<int>{8, 29, 260, 533} << 21;
    QTest::newRow("335 twips") << 335.0f << QList<int>{8, 30, 276, 566} << 23;
    QTest::newRow("355 twips") << 355.0f << QList<int>{8, 32, 292, 600} << 23;
    QTest::newRow("375 twips") << 375.0f << QList<int>{8, 33, 308, 633} << 25;
}

void TestBoard::cellWidthRelaysTheRow()
{
    QFETCH(float, width);
    QFETCH(QList<int>, pixelLefts);
    QFETCH(int, pixelWidth);
    BoardFixture f;
    f.board.setCellWidth(width);
    const std::int16_t cells[] = {0, 1, 12, 25};
    for (int k = 0; k < 4; ++k) {
        for (Label *cell : {&f.c.letterCells(cells[k]), &f.c.counterCells(cells[k])}) {
            QCOMPARE(cell->leftTwips(), 120 + cells[k] * double(width));
            QCOMPARE(cell->widthTwips(), double(width));
            QCOMPARE(cell->geometry().left(), pixelLefts[k]);
        }
    }
    QCOMPARE(f.c.letterCells(1).geometry().width(), pixelWidth);
    // QRect's right() is the last pixel inside the cell, so adding 1 gives the next cell's left.
    // Rounding edges instead of widths is what keeps the row free of gaps and overlaps.
    for (std::int16_t i = 1; i < 26; ++i)
        QCOMPARE(f.c.letterCells(i).geometry().left(),
                 f.c.letterCells(i - 1).geometry().right() + 1);
    // A new width may move cells only sideways; the tops are still those of the layout table.
    QCOMPARE(f.c.letterCells(0).topTwips(), 360.0);
    QCOMPARE(f.c.counterCells(0).topTwips(), 720.0);
    // Every letter still shows in its own cell.
    for (std::int16_t i = 0; i < 25; ++i)
        QVERIFY(pixelsOtherThan(grabbed(f.c.letterCells(i)), apricot) > 20);
}

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
