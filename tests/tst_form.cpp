/*
 * Works the main form through its controls, with simulated clicks and key presses or direct
 * handler calls, and checks what the controls then show. Each test builds its own fixture or form,
 * so none depends on what another left behind. Tests that send clicks or keys show the window
 * first and check that it is up. Where nothing may change, a snapshot of the settings is compared
 * before and after; where colours matter, the list is grabbed and its pixels are counted.
 */
#include "support/formfixture.h"
#include "support/pixels.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <utility>

// The whole window: the state it starts in, its handlers answering the mouse and the keys,
// the Tab order through it, and the board and the presentation controls working together.
class TestForm : public QObject
{
    Q_OBJECT

private slots:
    void loadStartsTheRowAndTheTimer();
    void hiddenCellStaysClickable();
    void doubleClickTogglesOnce();
    // Qt Test runs the slot ending in _data first, then the test of the same name once for each
    // row it added, so the two names must stay in step.
    void aLineThatLeavesTakesNoSelection_data();
    void aLineThatLeavesTakesNoSelection();
    void startsInItsDefaultState();
    void firstTickComesAtTheFastestSpeed();
    void userSelectionRunsTheHandler();
    void tabThroughTheWindowChangesNothing();
    void keysInAListApplyWhatTheySelect_data();
    void keysInAListApplyWhatTheySelect();
    void theChosenItemCannotBeTakenOff_data();
    void theChosenItemCannotBeTakenOff();
    void optionGroupsAreIndependent();
    void colorGoesToTheChosenTarget();
    void sameTextAndBackgroundHidesTheLines();
};

namespace {

// A pixel of the list's background, clear of its lines and its scroll bars.
QColor listBackground(ListBox &list)
{
    const QImage image = grabbed(*list.viewport());
    return image.pixelColor(image.width() / 2, image.height() - 3);
}

// Checks both rows of 26 cells in twips and in pixels, so a width that is stored but not laid out
// fails too.
void expectCellWidth(FormControls &c, double width)
{
    for (std::int16_t i = 0; i < 26; ++i) {
        for (Label *cell : {&c.letterCell(i), &c.counterCell(i)}) {
            QCOMPARE(cell->widthTwips(), width);
            // The row starts at 120 twips and has no gaps. At a width of 375, cell 25 begins at
            // 120 + 25 * 375 = 9495 and ends at 9870.
            QCOMPARE(cell->leftTwips(), 120 + i * width);
        }
        // Fifteen twips make a pixel, so 375 gives 25 whole pixels but 355 about 23.7. The cells
        // must still touch: QRect::right() is the last pixel inside, hence the + 1 for the next
        // left edge.
        QCOMPARE(c.counterCell(i).geometry().left(), c.letterCell(i).geometry().left());
        if (i > 0)
            QCOMPARE(c.letterCell(i).geometry().left(), c.letterCell(i - 1).geometry().right() + 1);
    }
    QCOMPARE(c.letterCell(0).topTwips(), 360.0);
    QCOMPARE(c.counterCell(0).topTwips(), 720.0);
}

// Everything the learner can set, as the window shows it now.
QStringList settingsShown(FormControls &c)
{
    // Font and colours are read from the line list, where a setting takes effect, not from the
    // controls that choose them.
    const QFont font = c.lineList().font();
    QStringList shown{QString::number(c.tickTimer().interval()),
                      QString::number(font.pointSizeF()),
                      QString::fromLatin1(font.bold() ? "B" : "")
                          + QString::fromLatin1(font.italic() ? "I" : "")
                          + QString::fromLatin1(font.underline() ? "U" : ""),
                      QString::number(c.lineList().foreColor()),
                      QString::number(c.lineList().backColor()),
                      QString::number(c.lineList().selectedIndex())};
    // The order is fixed, so the index a failed comparison names leads to the setting: 0 to 5 are
    // the values above, 6 to 31 the letter cells, and the option buttons start at 32.
    for (std::int16_t i = 0; i < 26; ++i)
        shown << QString::number(c.letterCell(i).leftTwips()) + u'+'
                     + QString::number(c.letterCell(i).widthTwips());
    for (const ControlArray<OptionButton> *options : {&c.colorTargets(), &c.styleChoices()})
        for (std::int16_t k = 0; k < options->count(); ++k)
            shown << QString::number((*options)(k).isSelected());
    for (std::int16_t i = 0; i < c.settingListArray().count(); ++i)
        shown << QString::number(c.settingListArray()(i).selectedIndex());
    return shown;
}

// The shown window with a few lines in the list, and keys pressed where the focus is.
struct KeyboardFixture : ShownFormFixture
{
    // The lines give the focus something it could select by mistake when it reaches the list.
    KeyboardFixture()
    {
        for (std::int16_t i = 0; i < 4; ++i)
            board.Label2_Click(i);
    }
    bool ready() { return isUp() && c.referenceText().hasFocus(); }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

} // namespace

// Building the form leaves the timer stopped; Form_Load starts it, and the nonzero seed shows that
// it seeds the random source.
void TestForm::loadStartsTheRowAndTheTimer()
{
    SequenceRandom random;
    MainForm form(random);
    QVERIFY(!form.controls().tickTimer().isEnabled());
    form.Form_Load();
    QVERIFY(form.controls().tickTimer().isEnabled());
    QVERIFY(random.lastSeed != 0);
    QCOMPARE(form.controls().letterCell(25).caption(), QStringLiteral("Z"));
    QCOMPARE(form.controls().letterRowFrame().caption(), QStringLiteral("Видими: 26"));
}

// A hidden letter is painted in its background colour, while its label stays in place and takes
// the next click. The counter counts clicks, not hidden letters: it reaches 2 while the caption
// goes from 26 to 25 and back.
void TestForm::hiddenCellStaysClickable()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    Label &cell = f.c.letterCell(5);
    QTest::mouseClick(&cell, Qt::LeftButton);
    QCOMPARE(cell.foreColor(), cell.backColor());
    QCOMPARE(f.c.letterRowFrame().caption(), QStringLiteral("Видими: 25"));
    QTest::mouseClick(&cell, Qt::LeftButton);
    QCOMPARE(cell.foreColor(), ButtonTextColor);
    QCOMPARE(f.c.letterRowFrame().caption(), QStringLiteral("Видими: 26"));
    QCOMPARE(f.c.counterCell(5).caption(), QStringLiteral("2"));
    // A right click, or a click on a counter, changes nothing.
    QTest::mouseClick(&cell, Qt::RightButton);
    QTest::mouseClick(&f.c.counterCell(5), Qt::LeftButton);
    QCOMPARE(f.c.lineList().itemCount(), 2);
}

// A double click must count as one click: toggling on the second press too would leave the counter
// at 2 and the letter visible again.
void TestForm::doubleClickTogglesOnce()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    Label &cell = f.c.letterCell(7);
    // Through the window, as the window system delivers one: press, release, press, release,
    // the second press arriving as the double click.
    QTest::mouseDClick(f.form.windowHandle(), Qt::LeftButton, {},
                       cell.mapTo(&f.form, cell.rect().center()));
    QCOMPARE(f.c.counterCell(7).caption(), QStringLiteral("1"));
    QCOMPARE(cell.foreColor(), cell.backColor());
    QCOMPARE(f.c.lineList().itemCount(), 1);
}

void TestForm::aLineThatLeavesTakesNoSelection_data()
{
    QTest::addColumn<int>("clicked"); // the line clicked, or -1 for the focus alone
    QTest::newRow("focus alone") << -1;
    QTest::newRow("the oldest line clicked") << 0;
    QTest::newRow("the newest line clicked") << 7;
}

// When the current row is removed, Qt's list views make a neighbour current, and that must not
// select it. The rows of data start from different current or selected lines, but the end is the
// same: nothing selected, nothing painted as selected.
void TestForm::aLineThatLeavesTakesNoSelection()
{
    QFETCH(int, clicked);
    ShownFormFixture f;
    QVERIFY(f.isUp());
    ListBox &lines = f.c.lineList();
    // Ticks as the timer gives them, each followed by what the window does with its events.
    const auto tick = [&f](int times) {
        for (int i = 0; i < times; ++i) {
            emit f.c.tickTimer().tick();
            QCoreApplication::processEvents();
        }
    };
    for (int draw = 0; draw < 16; ++draw)
        f.random.draws << float(draw % 26) / 1000;
    tick(8);
    QCOMPARE(lines.itemCount(), 8);
    lines.setFocus();
    QTRY_VERIFY(lines.hasFocus());
    if (clicked >= 0) {
        QTest::mouseClick(lines.viewport(), Qt::LeftButton, {},
                          lines.visualItemRect(lines.item(clicked)).center());
        // Without a selection here, the -1 at the end would prove nothing about a clicked line.
        QVERIFY(lines.selectedIndex() >= 0);
    }
    // Enough for the clicked line, even the newest, to scroll off the top.
    tick(8);
    QCOMPARE(lines.selectedIndex(), -1);
    const QColor selection = lines.palette().color(QPalette::Highlight);
    // The index could read -1 while a row is still painted as selected, so the picture is searched
    // for the highlight colour too.
    QCOMPARE(pixelsOf(grabbed(*lines.viewport()), selection), 0);
}

void TestForm::startsInItsDefaultState()
{
    FormFixture f;
    FormControls &c = f.c;
    QCOMPARE(c.speedList().selectedIndex(), 0);
    // The text starts at 12 points, yet no row of the size list is selected. Speed and spacing do
    // start with a selected row, which agrees with the interval of 100 and the cell width of 375.
    QCOMPARE(c.sizeList().selectedIndex(), -1);
    QCOMPARE(c.spacingList().selectedIndex(), 6);
    QCOMPARE(c.spacingList().itemText(6), QStringLiteral("375"));
    QCOMPARE(c.tickTimer().interval(), 100);
    expectCellWidth(c, 375);
    QCOMPARE(f.form.settings().listHeight(), std::int16_t(2340));
    QCOMPARE(c.lineList().heightTwips(), 2340.0);
    QCOMPARE(c.lineList().font().pointSize(), 12);
    QCOMPARE(c.lineList().font().family(), QStringLiteral("Times New Roman"));
    QVERIFY(!c.lineList().font().bold() && !c.lineList().font().italic()
            && !c.lineList().font().underline());
    QCOMPARE(c.lineList().foreColor(), WindowTextColor);
    QCOMPARE(c.lineList().backColor(), WindowColor);
    QCOMPARE(c.lineList().itemCount(), 0);
    QVERIFY(c.colorTarget(0).isSelected() && !c.colorTarget(1).isSelected());
    QVERIFY(c.styleChoice(0).isSelected());
    QCOMPARE(c.paletteButtons().count(), PaletteButtons);
    for (std::int16_t i = 0; i < 26; ++i)
        QCOMPARE(c.counterCell(i).caption(), QStringLiteral("0"));
    QCOMPARE(c.letterRowFrame().caption(), QStringLiteral("Видими: 26"));

    // With cells of 375 the row runs past the frame, which cuts off the last cell.
    QVERIFY(c.letterCell(25).leftTwips() + c.letterCell(25).widthTwips()
            > c.letterRowFrame().widthTwips());
}

// The spy and the clock start before Form_Load, so no tick can come unnoticed and the time covers
// the whole wait.
void TestForm::firstTickComesAtTheFastestSpeed()
{
    SequenceRandom random;
    random.draws = {0.5f, 0.5f};
    MainForm form(random);
    QSignalSpy ticks(&form.controls().tickTimer(), &Timer::tick);
    QElapsedTimer clock;
    clock.start();
    form.Form_Load();
    QVERIFY(ticks.wait(1000));
    // The interval is 100 ms. The lower bound leaves room for a timer that fires a little early,
    // the upper one for a slow machine.
    QVERIFY2(clock.elapsed() >= 90 && clock.elapsed() < 600,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(form.controls().lineList().itemCount(), 1);
}

// The steps check the list's font or the timer as well as the row, since a row can be selected
// without its handler having run. Row 5 gives 18 points, and Down goes on to 20.
void TestForm::userSelectionRunsTheHandler()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    ListBox &sizes = f.c.sizeList();
    const QRect item = sizes.visualItemRect(sizes.item(5));
    QTest::mouseClick(sizes.viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(sizes.selectedIndex(), 5);
    QCOMPARE(f.c.lineList().font().pointSize(), 18);

    sizes.setFocus();
    QTest::keyClick(&sizes, Qt::Key_Down);
    QCOMPARE(f.c.lineList().font().pointSize(), 20);

    ListBox &speeds = f.c.speedList();
    speeds.setFocus();
    QTest::keyClick(&speeds, Qt::Key_Down);
    QCOMPARE(f.c.tickTimer().interval(), 200);

    QTest::mouseClick(&f.c.styleChoice(4), Qt::LeftButton);
    QVERIFY(f.c.lineList().font().bold() && f.c.lineList().font().underline());
}

void TestForm::tabThroughTheWindowChangesNothing()
{
    KeyboardFixture f;
    QVERIFY(f.ready());
    const QStringList before = settingsShown(f.c);
    const QColor selection = f.c.lineList().palette().color(QPalette::Highlight);
    QList<QWidget *> visited;
    // The tour goes on until Tab comes back to the reference text. The limit of 200 stops it if
    // that does not happen, and the check after the loop then fails.
    do {
        f.press(Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        visited << focus;
        QCOMPARE(settingsShown(f.c), before);
        if (focus == &f.c.lineList())
            QCOMPARE(pixelsOf(grabbed(*f.c.lineList().viewport()), selection), 0);
    } while (visited.last() != &f.c.referenceText() && visited.size() < 200);
    QCOMPARE(visited.last(), &f.c.referenceText());
    // A tour that skipped the lists would change nothing either, so they must be among the stops.
    for (QWidget *list : {&f.c.lineList(), &f.c.speedList(), &f.c.sizeList(), &f.c.spacingList()})
        QVERIFY(visited.contains(list));
    QCOMPARE(f.c.lineList().font().pointSize(), 12);
}

void TestForm::keysInAListApplyWhatTheySelect_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected");
    QTest::addColumn<double>("applied"); // interval, points or cell width
    // Focus makes the size list's row of the size in force, 12, current without selecting it;
    // the keys go on from there.
    QTest::newRow("size: focus alone") << 1 << 0 << -1 << 12.0;
    QTest::newRow("size: Down") << 1 << int(Qt::Key_Down) << 3 << 14.0;
    QTest::newRow("size: Space") << 1 << int(Qt::Key_Space) << 2 << 12.0;
    QTest::newRow("size: Up") << 1 << int(Qt::Key_Up) << 1 << 10.0;
    QTest::newRow("size: Home") << 1 << int(Qt::Key_Home) << 0 << 8.0;
    QTest::newRow("size: End") << 1 << int(Qt::Key_End) << 6 << 20.0;
    QTest::newRow("size: PageDown") << 1 << int(Qt::Key_PageDown) << 6 << 20.0;
    // The speed list starts with row 0 selected, and the interval here is (row + 1) * 100: row 1
    // gives 200, row 8 gives 900.
    QTest::newRow("speed: Down") << 0 << int(Qt::Key_Down) << 1 << 200.0;
    QTest::newRow("speed: End") << 0 << int(Qt::Key_End) << 8 << 900.0;
    QTest::newRow("speed: Up at the top") << 0 << int(Qt::Key_Up) << 0 << 100.0;
    // The cell widths here follow 255 + 20 * row, starting from row 6: Up gives row 5 and 355.
    QTest::newRow("spacing: Up") << 3 << int(Qt::Key_Up) << 5 << 355.0;
    QTest::newRow("spacing: Home") << 3 << int(Qt::Key_Home) << 0 << 255.0;
    QTest::newRow("spacing: PageUp") << 3 << int(Qt::Key_PageUp) << 0 << 255.0;
    QTest::newRow("spacing: Down at the end") << 3 << int(Qt::Key_Down) << 6 << 375.0;
}

void TestForm::keysInAListApplyWhatTheySelect()
{
    QFETCH(int, list);
    QFETCH(int, key);
    QFETCH(int, selected);
    QFETCH(double, applied);
    KeyboardFixture f;
    QVERIFY(f.ready());
    ListBox &box = f.c.settingListArray()(static_cast<std::int16_t>(list));
    QVERIFY(tabTo(&box));
    if (key != 0)
        f.press(static_cast<Qt::Key>(key));
    QCOMPARE(box.selectedIndex(), selected);
    // Indexed by the list's number, so the order matters: 0 the interval, 1 the points, 3 the cell
    // width. Place 2 is a filler that no row of data uses.
    const double values[] = {double(f.c.tickTimer().interval()), f.c.lineList().font().pointSizeF(),
                             0, f.c.letterCell(1).widthTwips()};
    QCOMPARE(values[list], applied);
    // The width above was read from one cell; the spacing has to reach all 52.
    if (list == 3)
        expectCellWidth(f.c, applied);
}

void TestForm::theChosenItemCannotBeTakenOff_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("byMouse"); // Ctrl and a click, or Ctrl and Space
    for (const auto &[name, list] : {std::pair{"speed", 0}, {"size", 1}, {"spacing", 3}}) {
        QTest::addRow("%s: Ctrl+click", name) << list << true;
        QTest::addRow("%s: Ctrl+Space", name) << list << false;
    }
}

// In Qt's single selection, Ctrl and a click on the selected item takes it off; in these lists the
// chosen row has to stay.
void TestForm::theChosenItemCannotBeTakenOff()
{
    QFETCH(int, list);
    QFETCH(bool, byMouse);
    KeyboardFixture f;
    QVERIFY(f.ready());
    ListBox &box = f.c.settingListArray()(static_cast<std::int16_t>(list));
    box.setSelectedIndex(2);
    // Taken after row 2 is chosen, so it holds the state that the Ctrl action has to preserve.
    const QStringList before = settingsShown(f.c);
    box.setFocus();
    QTRY_VERIFY(box.hasFocus());
    if (byMouse)
        QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          box.visualItemRect(box.item(2)).center());
    else
        QTest::keyClick(&box, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(box.selectedIndex(), 2);
    QCOMPARE(settingsShown(f.c), before);
    // Ctrl and a click on another item chooses that one, as a plain click does.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      box.visualItemRect(box.item(4)).center());
    QCOMPARE(box.selectedIndex(), 4);
}

// Choosing style 3 leaves colour target 0 chosen, and choosing target 1 then takes off target 0
// but not style 3.
void TestForm::optionGroupsAreIndependent()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    QTest::mouseClick(&f.c.styleChoice(3), Qt::LeftButton);
    QVERIFY(f.c.styleChoice(3).isSelected() && f.c.colorTarget(0).isSelected());
    QTest::mouseClick(&f.c.colorTarget(1), Qt::LeftButton);
    QVERIFY(f.c.colorTarget(1).isSelected() && !f.c.colorTarget(0).isSelected());
    QVERIFY(f.c.styleChoice(3).isSelected());
    QVERIFY(f.c.lineList().font().underline());
}

void TestForm::colorGoesToTheChosenTarget()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    f.board.Label2_Click(0);
    QTest::mouseClick(&f.c.paletteButton(2), Qt::LeftButton);
    // The lowest byte of an encoded colour is red, so 255 is pure red, as the pixels below
    // confirm.
    QCOMPARE(f.c.lineList().foreColor(), EncodedColor(255));
    QCOMPARE(f.c.lineList().backColor(), WindowColor);
    QCoreApplication::processEvents(); // the list lays out its new line
    const QImage lines = grabbed(*f.c.lineList().viewport());
    QVERIFY(pixelsOf(lines, QColor(Qt::red)) > 20);
    QCOMPARE(pixelsOf(lines, QColor(Qt::black)), 0);

    // With target 1 chosen, the same palette sets the background and the text keeps its red. Going
    // back to target 0 must in turn leave the background alone.
    QTest::mouseClick(&f.c.colorTarget(1), Qt::LeftButton);
    QTest::mouseClick(&f.c.paletteButton(35), Qt::LeftButton);
    QCOMPARE(f.c.lineList().backColor(), EncodedColor(0xE0E0E0));
    QCOMPARE(f.c.lineList().foreColor(), EncodedColor(255));
    QCOMPARE(listBackground(f.c.lineList()), QColor(0xE0, 0xE0, 0xE0));

    QTest::mouseClick(&f.c.colorTarget(0), Qt::LeftButton);
    QTest::mouseClick(&f.c.paletteButton(0), Qt::LeftButton);
    QCOMPARE(f.c.lineList().foreColor(), EncodedColor(0));
    QCOMPARE(f.c.lineList().backColor(), EncodedColor(0xE0E0E0));
}

void TestForm::sameTextAndBackgroundHidesTheLines()
{
    FormFixture f;
    for (std::int16_t i = 0; i < 5; ++i)
        f.board.Label2_Click(i);
    // Target 0, the text, is chosen from the start, so this call colours the text and the next
    // one, after target 1 is selected, the background.
    f.form.colorPalette().Command1_Click(14);
    f.c.colorTarget(1).select();
    f.form.colorPalette().Command1_Click(14);
    QCOMPARE(pixelsOtherThan(grabbed(*f.c.lineList().viewport()), QColor(0xFF, 0xFF, 0x00)), 0);
    // The letter board keeps its own colours and its rule for hiding.
    QCOMPARE(f.c.letterCell(0).foreColor(), f.c.letterCell(0).backColor());
    QCOMPARE(f.c.letterCell(5).foreColor(), ButtonTextColor);
    // Letters 0 to 4 are hidden already, so hiding letter 5 leaves 26 - 6 = 20 visible.
    f.board.Label2_Click(5);
    QCOMPARE(f.board.visibleCount(), std::int16_t(20));
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
