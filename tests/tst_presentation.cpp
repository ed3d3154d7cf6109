#include "support/formfixture.h"
#include "support/pixels.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <utility>

// The speed, size and spacing lists, the style options and the colour palette, and the state
// the window starts in.
class TestPresentation : public QObject
{
    Q_OBJECT

private slots:
    void startsInItsDefaultState();
    void firstTickComesAtTheFastestSpeed();
    void selectionFromCodeRunsTheHandlerInsideTheCall();
    void userSelectionRunsTheHandler();
    void tabThroughTheWindowChangesNothing();
    void keysInAListApplyWhatTheySelect_data();
    void keysInAListApplyWhatTheySelect();
    void theChosenItemCannotBeTakenOff_data();
    void theChosenItemCannotBeTakenOff();
    void speedList_data();
    void speedList();
    void sizeListKeepsTheListsHeight_data();
    void sizeListKeepsTheListsHeight();
    void spacingListRelaysTheRow_data();
    void spacingListRelaysTheRow();
    void otherListsAndIndicesDoNothing();
    void styleOptions_data();
    void styleOptions();
    void optionGroupsAreIndependent();
    void paletteButtonsShowTheirColors();
    void colorGoesToTheChosenTarget();
    void sameTextAndBackgroundHidesTheLines();
};

namespace {

// The palette as designed, column by column, as encoded colours &H00BBGGRR&.
const EncodedColor paletteColors[36] = {
    0x000000, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, 0x000040, // reds
    0xC0E0FF, 0x80C0FF, 0x0080FF, 0x0040C0, 0x004080, 0x404080, // oranges
    0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040, // yellows
    0xC0FFC0, 0x80FF80, 0x00FF00, 0x00C000, 0x008000, 0x004000, // greens
    0xFFFFC0, 0xFFFF80, 0xFFFF00, 0xC0C000, 0x808000, 0x404000, // cyans
    0xFFC0C0, 0xFF8080, 0xFF0000, 0xC00000, 0x800000, 0xE0E0E0, // blues, grey
};

QColor screen(EncodedColor color)
{
    return toScreenColor(color, QPalette());
}

// A pixel of the list's background, clear of its lines and its scroll bars.
QColor listBackground(ListBox &list)
{
    const QImage image = grabbed(*list.viewport());
    return image.pixelColor(image.width() / 2, image.height() - 3);
}

void expectCellWidth(FormControls &c, double width)
{
    for (std::int16_t i = 0; i < 26; ++i) {
        for (Label *cell : {&c.Label2(i), &c.Label3(i)}) {
            QCOMPARE(cell->widthTwips(), width);
            QCOMPARE(cell->leftTwips(), 120 + i * width);
        }
        QCOMPARE(c.Label3(i).geometry().left(), c.Label2(i).geometry().left());
        if (i > 0)
            QCOMPARE(c.Label2(i).geometry().left(), c.Label2(i - 1).geometry().right() + 1);
    }
    QCOMPARE(c.Label2(0).topTwips(), 360.0);
    QCOMPARE(c.Label3(0).topTwips(), 720.0);
}

// Everything the learner can set, as the window shows it now.
QStringList settingsShown(FormControls &c)
{
    const QFont font = c.List1.font();
    QStringList shown{QString::number(c.Timer1.interval()),
                      QString::number(font.pointSizeF()),
                      QString::fromLatin1(font.bold() ? "B" : "") + QString::fromLatin1(font.italic() ? "I" : "")
                          + QString::fromLatin1(font.underline() ? "U" : ""),
                      QString::number(c.List1.foreColor()), QString::number(c.List1.backColor()),
                      QString::number(c.List1.selectedIndex())};
    for (std::int16_t i = 0; i < 26; ++i)
        shown << QString::number(c.Label2(i).leftTwips()) + u'+' + QString::number(c.Label2(i).widthTwips());
    for (const ControlArray<OptionButton> *options : {&c.Option1, &c.Option2})
        for (std::int16_t k = 0; k < options->count(); ++k)
            shown << QString::number((*options)(k).isSelected());
    for (std::int16_t i = 0; i < c.List2.count(); ++i)
        shown << QString::number(c.List2(i).selectedIndex());
    return shown;
}

// The shown window with a few lines in the list, and keys pressed where the focus is.
struct KeyboardFixture : ShownFormFixture
{
    KeyboardFixture()
    {
        for (std::int16_t i = 0; i < 4; ++i)
            board.Label2_Click(i);
    }
    bool ready() { return isUp() && c.Text1(0).hasFocus(); }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

} // namespace

void TestPresentation::startsInItsDefaultState()
{
    FormFixture f;
    FormControls &c = f.c;
    QCOMPARE(c.List2(0).selectedIndex(), 0);
    QCOMPARE(c.List2(1).selectedIndex(), -1);
    QCOMPARE(c.List2(3).selectedIndex(), 6);
    QCOMPARE(c.List2(3).itemText(6), QStringLiteral("375"));
    QCOMPARE(c.Timer1.interval(), 100);
    expectCellWidth(c, 375);
    QCOMPARE(f.form.settings().ListHeight, std::int16_t(2340));
    QCOMPARE(c.List1.heightTwips(), 2340.0);
    QCOMPARE(c.List1.font().pointSize(), 12);
    QCOMPARE(c.List1.font().family(), QStringLiteral("Times New Roman"));
    QVERIFY(!c.List1.font().bold() && !c.List1.font().italic() && !c.List1.font().underline());
    QCOMPARE(c.List1.foreColor(), WindowTextColor);
    QCOMPARE(c.List1.backColor(), WindowColor);
    QCOMPARE(c.List1.itemCount(), 0);
    QVERIFY(c.Option1(0).isSelected() && !c.Option1(1).isSelected());
    QVERIFY(c.Option2(0).isSelected());
    QCOMPARE(c.Command1.count(), PaletteButtons);
    for (std::int16_t i = 0; i < 26; ++i)
        QCOMPARE(c.Label3(i).caption(), QStringLiteral("0"));
    QCOMPARE(c.Frame1.caption(), QStringLiteral("Видими: 26"));

    // With cells of 375 the row runs past the frame, which cuts off the last cell.
    QVERIFY(c.Label2(25).leftTwips() + c.Label2(25).widthTwips() > c.Frame1.widthTwips());
}

void TestPresentation::firstTickComesAtTheFastestSpeed()
{
    SequenceRandom random;
    random.draws = {0.5f, 0.5f};
    MainForm form(random);
    QSignalSpy ticks(&form.controls().Timer1, &Timer::tick);
    QElapsedTimer clock;
    clock.start();
    form.Form_Load();
    QVERIFY(ticks.wait(1000));
    QVERIFY2(clock.elapsed() >= 90 && clock.elapsed() < 600, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(form.controls().List1.itemCount(), 1);
}

void TestPresentation::selectionFromCodeRunsTheHandlerInsideTheCall()
{
    FormFixture f;
    QSignalSpy chosen(&f.c.List2(0), &ListBox::chosen);
    f.c.List2(0).setSelectedIndex(4);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(f.c.Timer1.interval(), 500);

    QSignalSpy clicked(&f.c.Option2(2), &OptionButton::clicked);
    f.c.Option2(2).select();
    QCOMPARE(clicked.count(), 1);
    QVERIFY(f.c.List1.font().italic());
}

void TestPresentation::userSelectionRunsTheHandler()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    ListBox &sizes = f.c.List2(1);
    const QRect item = sizes.visualItemRect(sizes.item(5));
    QTest::mouseClick(sizes.viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(sizes.selectedIndex(), 5);
    QCOMPARE(f.c.List1.font().pointSize(), 18);

    sizes.setFocus();
    QTest::keyClick(&sizes, Qt::Key_Down);
    QCOMPARE(f.c.List1.font().pointSize(), 20);

    ListBox &speeds = f.c.List2(0);
    speeds.setFocus();
    QTest::keyClick(&speeds, Qt::Key_Down);
    QCOMPARE(f.c.Timer1.interval(), 200);

    QTest::mouseClick(&f.c.Option2(4), Qt::LeftButton);
    QVERIFY(f.c.List1.font().bold() && f.c.List1.font().underline());
}

void TestPresentation::tabThroughTheWindowChangesNothing()
{
    KeyboardFixture f;
    QVERIFY(f.ready());
    const QStringList before = settingsShown(f.c);
    const QColor selection = f.c.List1.palette().color(QPalette::Highlight);
    QList<QWidget *> visited;
    do {
        f.press(Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        visited << focus;
        QCOMPARE(settingsShown(f.c), before);
        if (focus == &f.c.List1)
            QCOMPARE(pixelsOf(grabbed(*f.c.List1.viewport()), selection), 0);
    } while (visited.last() != &f.c.Text1(0) && visited.size() < 200);
    QCOMPARE(visited.last(), &f.c.Text1(0));
    for (QWidget *list : {&f.c.List1, &f.c.List2(0), &f.c.List2(1), &f.c.List2(3)})
        QVERIFY(visited.contains(list));
    QCOMPARE(f.c.List1.font().pointSize(), 12);
}

void TestPresentation::keysInAListApplyWhatTheySelect_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected");
    QTest::addColumn<double>("applied"); // interval, points or cell width
    // Focus makes the size list's first row current without selecting it; 12 points stay.
    QTest::newRow("size: focus alone") << 1 << 0 << -1 << 12.0;
    QTest::newRow("size: Down") << 1 << int(Qt::Key_Down) << 1 << 10.0;
    QTest::newRow("size: Space") << 1 << int(Qt::Key_Space) << 0 << 8.0;
    QTest::newRow("size: Home") << 1 << int(Qt::Key_Home) << 0 << 8.0;
    QTest::newRow("size: Up at the top") << 1 << int(Qt::Key_Up) << 0 << 8.0;
    QTest::newRow("size: End") << 1 << int(Qt::Key_End) << 6 << 20.0;
    QTest::newRow("size: PageDown") << 1 << int(Qt::Key_PageDown) << 6 << 20.0;
    QTest::newRow("speed: Down") << 0 << int(Qt::Key_Down) << 1 << 200.0;
    QTest::newRow("speed: End") << 0 << int(Qt::Key_End) << 8 << 900.0;
    QTest::newRow("speed: Up at the top") << 0 << int(Qt::Key_Up) << 0 << 100.0;
    QTest::newRow("spacing: Up") << 3 << int(Qt::Key_Up) << 5 << 355.0;
    QTest::newRow("spacing: Home") << 3 << int(Qt::Key_Home) << 0 << 255.0;
    QTest::newRow("spacing: PageUp") << 3 << int(Qt::Key_PageUp) << 0 << 255.0;
    QTest::newRow("spacing: Down at the end") << 3 << int(Qt::Key_Down) << 6 << 375.0;
}

void TestPresentation::keysInAListApplyWhatTheySelect()
{
    QFETCH(int, list);
    QFETCH(int, key);
    QFETCH(int, selected);
    QFETCH(double, applied);
    KeyboardFixture f;
    QVERIFY(f.ready());
    ListBox &box = f.c.List2(static_cast<std::int16_t>(list));
    for (int presses = 0; !box.hasFocus() && presses < 200; ++presses)
        f.press(Qt::Key_Tab);
    QVERIFY(box.hasFocus());
    if (key != 0)
        f.press(static_cast<Qt::Key>(key));
    QCOMPARE(box.selectedIndex(), selected);
    const double values[] = {double(f.c.Timer1.interval()), f.c.List1.font().pointSizeF(), 0,
                             f.c.Label2(1).widthTwips()};
    QCOMPARE(values[list], applied);
    if (list == 3)
        expectCellWidth(f.c, applied);
}

void TestPresentation::theChosenItemCannotBeTakenOff_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("byMouse"); // Ctrl and a click, or Ctrl and Space
    for (const auto &[name, list] : {std::pair{"speed", 0}, {"size", 1}, {"spacing", 3}}) {
        QTest::addRow("%s: Ctrl+click", name) << list << true;
        QTest::addRow("%s: Ctrl+Space", name) << list << false;
    }
}

void TestPresentation::theChosenItemCannotBeTakenOff()
{
    QFETCH(int, list);
    QFETCH(bool, byMouse);
    KeyboardFixture f;
    QVERIFY(f.ready());
    ListBox &box = f.c.List2(static_cast<std::int16_t>(list));
    box.setSelectedIndex(2);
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

void TestPresentation::speedList_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("interval");
    for (int position = 0; position < 9; ++position)
        QTest::addRow("%d ms", (position + 1) * 100) << position << (position + 1) * 100;
}

void TestPresentation::speedList()
{
    QFETCH(int, position);
    QFETCH(int, interval);
    FormFixture f;
    f.c.Timer1.setEnabled(true);
    f.c.List2(0).setSelectedIndex(position);
    QCOMPARE(f.c.Timer1.interval(), interval);
    QVERIFY(f.c.Timer1.isEnabled());
}

void TestPresentation::sizeListKeepsTheListsHeight_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("points");
    const int sizes[] = {8, 10, 12, 14, 16, 18, 20};
    for (int position = 0; position < 7; ++position)
        QTest::addRow("%d pt", sizes[position]) << position << sizes[position];
}

void TestPresentation::sizeListKeepsTheListsHeight()
{
    QFETCH(int, position);
    QFETCH(int, points);
    FormFixture f;
    for (std::int16_t i = 0; i < 10; ++i)
        f.board.Label2_Click(static_cast<std::int16_t>(i % 26));
    const QRect before = f.c.List1.geometry();
    const int rowBefore = f.c.List1.visualItemRect(f.c.List1.item(0)).height();
    f.c.List2(1).setSelectedIndex(position);
    QCOMPARE(f.c.List1.font().pointSize(), points);
    QCOMPARE(f.c.List1.geometry(), before);
    QCOMPARE(f.c.List1.heightTwips(), 2340.0);
    // The lines themselves grow or shrink with the font.
    const int rowAfter = f.c.List1.visualItemRect(f.c.List1.item(0)).height();
    QVERIFY(points > 12 ? rowAfter > rowBefore : points < 12 ? rowAfter < rowBefore : rowAfter == rowBefore);
}

void TestPresentation::spacingListRelaysTheRow_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("width");
    for (int position = 0; position < 7; ++position)
        QTest::addRow("%d twips", 255 + 20 * position) << position << 255.0 + 20 * position;
}

void TestPresentation::spacingListRelaysTheRow()
{
    QFETCH(int, position);
    QFETCH(double, width);
    FormFixture f;
    f.c.List2(3).setSelectedIndex(position);
    expectCellWidth(f.c, width);
    // Every letter still shows in its own cell.
    for (std::int16_t i = 0; i < 25; ++i)
        QVERIFY(pixelsOtherThan(grabbed(f.c.Label2(i)), QColor(0xFF, 0xC0, 0x80)) > 20);
}

void TestPresentation::otherListsAndIndicesDoNothing()
{
    FormFixture f;
    f.c.List2(2).setSelectedIndex(3);
    for (std::int16_t index : {std::int16_t(2), std::int16_t(4), std::int16_t(-1), std::int16_t(32767)})
        f.form.settings().List2_Click(index);
    QCOMPARE(f.c.Timer1.interval(), 100);
    expectCellWidth(f.c, 375);
    QCOMPARE(f.c.List1.font().pointSize(), 12);
    QCOMPARE(f.c.List1.foreColor(), WindowTextColor);

    f.c.Option2(1).select();
    f.form.styles().Option2_Click(7);
    f.form.styles().Option2_Click(-1);
    QVERIFY(f.c.List1.font().bold() && !f.c.List1.font().italic());

    QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.form.palette().Command1_Click(36));
    QCOMPARE(f.c.List1.foreColor(), WindowTextColor);
}

void TestPresentation::styleOptions_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("flags"); // bold, italic, underline
    const char *const expected[] = {"---", "B--", "-I-", "--U", "B-U", "-IU", "BI-"};
    for (int before = 0; before < 7; ++before)
        for (int option = 0; option < 7; ++option)
            QTest::addRow("%d then %d", before, option)
                << before << option << QString::fromLatin1(expected[option]);
}

void TestPresentation::styleOptions()
{
    QFETCH(int, before);
    QFETCH(int, option);
    QFETCH(QString, flags);
    FormFixture f;
    f.c.List2(1).setSelectedIndex(6);
    f.c.Option2(static_cast<std::int16_t>(before)).select();
    f.c.Option2(static_cast<std::int16_t>(option)).select();
    const QFont font = f.c.List1.font();
    const QString actual = QString::fromLatin1(font.bold() ? "B" : "-")
        + QString::fromLatin1(font.italic() ? "I" : "-")
        + QString::fromLatin1(font.underline() ? "U" : "-");
    QCOMPARE(actual, flags);
    QVERIFY(!font.strikeOut());
    QCOMPARE(font.pointSize(), 20);
    QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
    for (std::int16_t k = 0; k < 7; ++k)
        QCOMPARE(f.c.Option2(k).isSelected(), k == option);
}

void TestPresentation::optionGroupsAreIndependent()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    QTest::mouseClick(&f.c.Option2(3), Qt::LeftButton);
    QVERIFY(f.c.Option2(3).isSelected() && f.c.Option1(0).isSelected());
    QTest::mouseClick(&f.c.Option1(1), Qt::LeftButton);
    QVERIFY(f.c.Option1(1).isSelected() && !f.c.Option1(0).isSelected());
    QVERIFY(f.c.Option2(3).isSelected());
    QVERIFY(f.c.List1.font().underline());
}

void TestPresentation::paletteButtonsShowTheirColors()
{
    FormFixture f;
    const QImage window = grabbed(f.form);
    for (std::int16_t i = 0; i < 36; ++i) {
        ColorButton &button = f.c.Command1(i);
        QCOMPARE(button.parentWidget(), &f.c.Frame2);
        QVERIFY(!button.isHidden());
        const int column = i / 6;
        const int row = i % 6;
        QCOMPARE(button.leftTwips(), 120.0 + 255 * column);
        QCOMPARE(button.topTwips(), 360.0 + 285 * row);
        QCOMPARE(button.geometry().size(), QSize(17, 19));
        QCOMPARE(button.backColor(), paletteColors[i]);
        const QColor expected = screen(paletteColors[i]);
        QCOMPARE(centrePixel(button), expected);
        const QPoint centre = button.mapTo(&f.form, button.rect().center());
        QCOMPARE(window.pixelColor(centre), expected);
        QCOMPARE(f.form.childAt(centre), &button);
    }
}

void TestPresentation::colorGoesToTheChosenTarget()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    f.board.Label2_Click(0);
    QTest::mouseClick(&f.c.Command1(2), Qt::LeftButton);
    QCOMPARE(f.c.List1.foreColor(), EncodedColor(255));
    QCOMPARE(f.c.List1.backColor(), WindowColor);
    QCoreApplication::processEvents(); // the list lays out its new line
    const QImage lines = grabbed(*f.c.List1.viewport());
    QVERIFY(pixelsOf(lines, QColor(Qt::red)) > 20);
    QCOMPARE(pixelsOf(lines, QColor(Qt::black)), 0);

    QTest::mouseClick(&f.c.Option1(1), Qt::LeftButton);
    QTest::mouseClick(&f.c.Command1(35), Qt::LeftButton);
    QCOMPARE(f.c.List1.backColor(), EncodedColor(0xE0E0E0));
    QCOMPARE(f.c.List1.foreColor(), EncodedColor(255));
    QCOMPARE(listBackground(f.c.List1), QColor(0xE0, 0xE0, 0xE0));

    QTest::mouseClick(&f.c.Option1(0), Qt::LeftButton);
    QTest::mouseClick(&f.c.Command1(0), Qt::LeftButton);
    QCOMPARE(f.c.List1.foreColor(), EncodedColor(0));
    QCOMPARE(f.c.List1.backColor(), EncodedColor(0xE0E0E0));
}

void TestPresentation::sameTextAndBackgroundHidesTheLines()
{
    FormFixture f;
    for (std::int16_t i = 0; i < 5; ++i)
        f.board.Label2_Click(i);
    f.form.palette().Command1_Click(14);
    f.c.Option1(1).select();
    f.form.palette().Command1_Click(14);
    QCOMPARE(pixelsOtherThan(grabbed(*f.c.List1.viewport()), QColor(0xFF, 0xFF, 0x00)), 0);
    // The letter board keeps its own colours and its rule for hiding.
    QCOMPARE(f.c.Label2(0).foreColor(), f.c.Label2(0).backColor());
    QCOMPARE(f.c.Label2(5).foreColor(), ButtonTextColor);
    f.board.Label2_Click(5);
    QCOMPARE(f.board.VisibleCount, std::int16_t(20));
}

QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
