#include "support/formfixture.h"
#include "support/pixels.h"

#include <QTest>

// The letter row as a learner sees it: which letters show, the counters, the caption, and
// the newest lines of the row in the list.
class TestBoard : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheWholeAlphabet();
    void tickPicksTheLetter_data();
    void tickPicksTheLetter();
    void firstToggleHidesOneLetter();
    void hiddenLetterLeavesOnlyItsCell();
    void twoClicksRestoreTheRow();
    void allHiddenGivesBlanksAndZero();
    void ninthLineDropsTheFirst();
    void counterAdvances_data();
    void counterAdvances();
    void hiddenCellStaysClickable();
    void doubleClickTogglesOnce();
    void aLineThatLeavesTakesNoSelection_data();
    void aLineThatLeavesTakesNoSelection();
    void clickOutsideTheRowIsAnError();
};

namespace {

int differingPositions(const QString &a, const QString &b)
{
    int count = 0;
    for (int i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QColor apricot(0xFF, 0xC0, 0x80);

} // namespace

void TestBoard::startsWithTheWholeAlphabet()
{
    FormFixture f;
    for (std::int16_t i = 0; i < 26; ++i) {
        QCOMPARE(f.c.Label2(i).caption(), QString(alphabet[i]));
        QCOMPARE(f.c.Label3(i).caption(), QStringLiteral("0"));
        QVERIFY(pixelsOtherThan(grabbed(f.c.Label2(i)), apricot) > 0);
    }
    QCOMPARE(f.board.VisibleCount, std::int16_t(26));
    QCOMPARE(f.c.Frame1.caption(), QStringLiteral("Видими: 26"));
    QCOMPARE(f.c.List1.itemCount(), 0);
    QVERIFY(f.random.lastSeed != 0);

    SequenceRandom random;
    MainForm form(random);
    QVERIFY(!form.controls().Timer1.isEnabled());
    form.Form_Load();
    QVERIFY(form.controls().Timer1.isEnabled());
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
    FormFixture f;
    f.random.draws = {draw};
    f.board.Timer1_Timer();
    QCOMPARE(f.board.CurrentLetter, std::int16_t(letter));
    QCOMPARE(f.c.Label3(static_cast<std::int16_t>(letter)).caption(), QStringLiteral("1"));
    QCOMPARE(f.c.List1.itemText(0).indexOf(u' '), letter);
}

void TestBoard::firstToggleHidesOneLetter()
{
    FormFixture f;
    f.random.draws = {0.007f}; // letter H
    f.board.Timer1_Timer();
    QCOMPARE(f.board.VisibleCount, std::int16_t(25));
    QCOMPARE(f.c.Frame1.caption(), QStringLiteral("Видими: 25"));
    QCOMPARE(f.c.Label3(7).caption(), QStringLiteral("1"));
    QCOMPARE(f.c.Label3(6).caption(), QStringLiteral("0"));
    QCOMPARE(itemsOf(f.c.List1), QStringList{QStringLiteral("ABCDEFG IJKLMNOPQRSTUVWXYZ")});
    QCOMPARE(f.c.Label2(7).foreColor(), f.c.Label2(7).backColor());
}

void TestBoard::hiddenLetterLeavesOnlyItsCell()
{
    FormFixture f;
    f.board.Label2_Click(3);
    const QImage hidden = grabbed(f.c.Label2(3));
    QVERIFY(!hidden.isNull());
    QCOMPARE(pixelsOtherThan(hidden, apricot), 0);
    // Its neighbours still show their letters.
    QVERIFY(pixelsOtherThan(grabbed(f.c.Label2(2)), apricot) > 20);
    QVERIFY(pixelsOtherThan(grabbed(f.c.Label2(4)), apricot) > 20);
}

void TestBoard::twoClicksRestoreTheRow()
{
    FormFixture f;
    f.board.Label2_Click(12);
    f.board.Label2_Click(12);
    const QStringList added = itemsOf(f.c.List1);
    QCOMPARE(added.size(), 2);
    QCOMPARE(added[0], QStringLiteral("ABCDEFGHIJKL NOPQRSTUVWXYZ"));
    QCOMPARE(added[1], alphabet);
    QCOMPARE(differingPositions(added[0], added[1]), 1);
    QCOMPARE(f.c.Label3(12).caption(), QStringLiteral("2"));
    QCOMPARE(f.board.VisibleCount, std::int16_t(26));
    QCOMPARE(f.c.Frame1.caption(), QStringLiteral("Видими: 26"));
    QCOMPARE(f.c.Label2(12).foreColor(), ButtonTextColor);
    QVERIFY(pixelsOtherThan(grabbed(f.c.Label2(12)), apricot) > 20);
}

void TestBoard::allHiddenGivesBlanksAndZero()
{
    FormFixture f;
    for (std::int16_t i = 0; i < 26; ++i)
        f.board.Label2_Click(i);
    QCOMPARE(f.board.VisibleCount, std::int16_t(0));
    QCOMPARE(f.c.Frame1.caption(), QStringLiteral("Видими: 0"));
    const QStringList shown = itemsOf(f.c.List1);
    QCOMPARE(shown.size(), 8);
    QCOMPARE(shown.last(), QString(26, u' '));
    for (int i = 1; i < shown.size(); ++i)
        QCOMPARE(differingPositions(shown[i - 1], shown[i]), 1);
    for (std::int16_t i = 0; i < 26; ++i)
        QCOMPARE(pixelsOtherThan(grabbed(f.c.Label2(i)), apricot), 0);
}

void TestBoard::ninthLineDropsTheFirst()
{
    FormFixture f;
    QStringList added;
    for (std::int16_t i = 0; i < 9; ++i) {
        f.board.Label2_Click(i);
        added << f.c.List1.itemText(f.c.List1.itemCount() - 1);
        QCOMPARE(f.c.List1.itemCount(), std::min(i + 1, 8));
    }
    QCOMPARE(itemsOf(f.c.List1), added.mid(1));
    QCOMPARE(f.c.List1.itemText(0), QStringLiteral("  CDEFGHIJKLMNOPQRSTUVWXYZ"));
}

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
    FormFixture f;
    f.c.Label3(20).setCaption(before);
    f.board.Label2_Click(20);
    QCOMPARE(f.c.Label3(20).caption(), after);
}

void TestBoard::hiddenCellStaysClickable()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    Label &cell = f.c.Label2(5);
    QTest::mouseClick(&cell, Qt::LeftButton);
    QCOMPARE(cell.foreColor(), cell.backColor());
    QCOMPARE(f.c.Frame1.caption(), QStringLiteral("Видими: 25"));
    QTest::mouseClick(&cell, Qt::LeftButton);
    QCOMPARE(cell.foreColor(), ButtonTextColor);
    QCOMPARE(f.c.Frame1.caption(), QStringLiteral("Видими: 26"));
    QCOMPARE(f.c.Label3(5).caption(), QStringLiteral("2"));
    // A right click, or a click on a counter, changes nothing.
    QTest::mouseClick(&cell, Qt::RightButton);
    QTest::mouseClick(&f.c.Label3(5), Qt::LeftButton);
    QCOMPARE(f.c.List1.itemCount(), 2);
}

void TestBoard::doubleClickTogglesOnce()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    Label &cell = f.c.Label2(7);
    // Through the window, as the window system delivers one: press, release, press, release,
    // the second press arriving as the double click.
    QTest::mouseDClick(f.form.windowHandle(), Qt::LeftButton, {},
                       cell.mapTo(&f.form, cell.rect().center()));
    QCOMPARE(f.c.Label3(7).caption(), QStringLiteral("1"));
    QCOMPARE(cell.foreColor(), cell.backColor());
    QCOMPARE(f.c.List1.itemCount(), 1);
}

void TestBoard::aLineThatLeavesTakesNoSelection_data()
{
    QTest::addColumn<int>("clicked"); // the line clicked, or -1 for the focus alone
    QTest::newRow("focus alone") << -1;
    QTest::newRow("the oldest line clicked") << 0;
    QTest::newRow("the newest line clicked") << 7;
}

void TestBoard::aLineThatLeavesTakesNoSelection()
{
    QFETCH(int, clicked);
    ShownFormFixture f;
    QVERIFY(f.isUp());
    ListBox &lines = f.c.List1;
    // The timer running at its start-up speed, the list full.
    for (int tick = 0; tick < 100; ++tick)
        f.random.draws << float(tick % 26) / 1000;
    f.c.Timer1.setEnabled(true);
    QTRY_COMPARE(lines.itemCount(), 8);
    lines.setFocus();
    QTRY_VERIFY(lines.hasFocus());
    if (clicked >= 0) {
        QTest::mouseClick(lines.viewport(), Qt::LeftButton, {},
                          lines.visualItemRect(lines.item(clicked)).center());
        QVERIFY(lines.selectedIndex() >= 0);
    }
    // Long enough for the clicked line to scroll off the top.
    QTest::qWait(1200);
    f.c.Timer1.setEnabled(false);
    QCOMPARE(lines.selectedIndex(), -1);
    const QColor selection = lines.palette().color(QPalette::Highlight);
    QCOMPARE(pixelsOf(grabbed(*lines.viewport()), selection), 0);
}

void TestBoard::clickOutsideTheRowIsAnError()
{
    FormFixture f;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.board.Label2_Click(26));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.board.Label2_Click(-1));
    QCOMPARE(f.board.VisibleCount, std::int16_t(26));
    QCOMPARE(f.c.List1.itemCount(), 0);
}

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
