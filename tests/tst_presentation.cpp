/*
 * Runs the setting lists, the style options and the colour palette on controls built from a small
 * layout table, without the main window. Each test makes a fresh PresentationFixture, which builds
 * the controls, fills the colour list, sets the starting choices and then connects the lists and
 * style options to their handlers. Tests act either by selecting an item, which goes through those
 * connections, or by calling a handler directly with an index. The results are read from the
 * timer, the line list, the recorded cell widths and the palette buttons.
 */
#include "colorpalette.h"
#include "controlrow.h"
#include "formbuilder.h"
#include "frame.h"
#include "settinglists.h"
#include "styleoptions.h"
#include "support/pixels.h"

#include <QTest>

#include <utility>

// The presentation controls alone, on their own controls: the speed, size and spacing lists,
// the style options and the colour palette.
class TestPresentation : public QObject
{
    Q_OBJECT

private slots:
    void settingListsApplyTheirItems_data();
    void settingListsApplyTheirItems();
    void otherListsAndIndicesDoNothing();
    void styleOptions_data();
    void styleOptions();
    void paletteButtonsShowTheirColors();
    void paletteColoursTheChosenTarget_data();
    void paletteColoursTheChosenTarget();
};

namespace {

// The palette as designed, column by column, as encoded colours &H00BBGGRR&.
// clang-format off
const EncodedColor paletteColors[36] = {
    0x000000, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, 0x000040, // reds
    0xC0E0FF, 0x80C0FF, 0x0080FF, 0x0040C0, 0x004080, 0x404080, // oranges
    0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040, // yellows
    0xC0FFC0, 0x80FF80, 0x00FF00, 0x00C000, 0x008000, 0x004000, // greens
    0xFFFFC0, 0xFFFF80, 0xFFFF00, 0xC0C000, 0x808000, 0x404000, // cyans
    0xFFC0C0, 0xFF8080, 0xFF0000, 0xC00000, 0x800000, 0xE0E0E0, // blues, grey
};
// clang-format on

QColor screen(EncodedColor color)
{
    return toScreenColor(color, QPalette());
}

// Just the controls the presentation is given, where the window has them. The palette's colour
// list is filled from the colours above.
// clang-format off
const std::vector<ControlRow> presentationLayout{
    {ControlKind::Frame, "Frame2", -1, "MainForm", 120, 1680, 2655, 2535, 0x00FFC0C0, u""},
    {ControlKind::ColorButton, "Command1", 0, "Frame2", 120, 360, 255, 285, 0x00000000, u""},
    {ControlKind::OptionButton, "Option1", 0, "Frame2", 60, 2160, 915, 285, 0x00FF8080, u"Текст"},
    {ControlKind::OptionButton, "Option1", 1, "Frame2", 1200, 2160, 855, 285, 0x00FF8080, u"Фон"},
    {ControlKind::Frame, "Frame3", -1, "MainForm", 1800, 2040, 855, 1780, 0x00FFC0C0, u"", Borderless},
    {ControlKind::OptionButton, "Option2", 0, "Frame3", 120, 0, 735, 285, 0x00FF8080, u"R"},
    {ControlKind::OptionButton, "Option2", 1, "Frame3", 120, 240, 735, 285, 0x00FF8080, u"B"},
    {ControlKind::OptionButton, "Option2", 2, "Frame3", 120, 480, 735, 285, 0x00FF8080, u"I"},
    {ControlKind::OptionButton, "Option2", 3, "Frame3", 120, 720, 735, 285, 0x00FF8080, u"U"},
    {ControlKind::OptionButton, "Option2", 4, "Frame3", 120, 960, 735, 285, 0x00FF8080, u"BU"},
    {ControlKind::OptionButton, "Option2", 5, "Frame3", 120, 1200, 735, 285, 0x00FF8080, u"IU"},
    {ControlKind::OptionButton, "Option2", 6, "Frame3", 120, 1440, 735, 285, 0x00FF8080, u"BI"},
    {ControlKind::ListBox, "List1", -1, "MainForm", 2880, 1800, 4935, 2340, WindowColor, u""},
    {ControlKind::ListBox, "List2", 3, "MainForm", 7920, 2040, 615, 2055, WindowColor, u"255 275 295 315 335 355 375"},
    {ControlKind::ListBox, "List2", 1, "MainForm", 8520, 2040, 615, 2055, WindowColor, u"8 10 12 14 16 18 20"},
    {ControlKind::ListBox, "List2", 0, "MainForm", 9120, 2040, 855, 2055, WindowColor, u"100 200 300 400 500 600 700 800 900"},
    {ControlKind::ListBox, "List2", 2, "MainForm", 9120, 120, 615, 630, WindowColor, u"", Invisible},
};
// clang-format on

// The setting lists, the style options and the palette on their own controls, each control's
// events going to its handler, and the palette built, as the window does at start-up. The
// letter board is not there: what the spacing list asks of it is written down.
struct PresentationFixture
{
    // Brings the controls to their starting state in a fixed order: fonts and timer, the colour
    // list, the remembered list height, the first choices, the palette, and the connections last.
    // Selecting the first choices before connecting means that they do not run the handlers.
    PresentationFixture()
    {
        form.setFont(QFont(QStringLiteral("Times New Roman"), 12));
        // No item of the speed list gives 1200, as they run from 100 to 900, so an interval
        // changed by mistake shows up.
        timer.setInterval(1200);
        // The palette is handed this list, so the colours go in before BuildPalette() runs. They
        // are written as decimal text: 0x0000FF becomes "255".
        for (EncodedColor color : paletteColors)
            lists(2).appendItem(QString::number(color));
        // Called while the line list still has the height from the layout, before any test picks
        // another font size.
        settings.rememberListHeight();
        colorTargets(0).select();
        styleChoices(0).select();
        palette.BuildPalette();
        // The index is captured by value, because the loop variable is gone when the signal comes.
        // The colour list, number 2, is connected too, so a test can show that choosing in it has
        // no effect on the settings.
        for (std::int16_t i = 0; i < lists.count(); ++i)
            QObject::connect(&lists(i), &ListBox::chosen, [this, i] { settings.List2_Click(i); });
        for (std::int16_t k = 0; k < styleChoices.count(); ++k)
            QObject::connect(&styleChoices(k), &OptionButton::clicked,
                             [this, k] { styles.Option2_Click(k); });
    }

    // Members are built in the order they stand in and destroyed in reverse. The form comes first
    // because the timer and the controls are created on it, and it goes last, after the objects
    // that work on its controls.
    QWidget form;
    Timer timer{&form};
    const ControlRegistry registry = buildControls(form, presentationLayout);
    // The layout holds button 0 alone; the rest of the 36 exist only after BuildPalette(). This
    // array is therefore not const, unlike the ones beside it.
    ControlArray<ColorButton> paletteButtons =
        registry.array<ColorButton>(QStringLiteral("Command1"));
    // The number in the layout row is the index, not the place in the table, where the rows stand
    // in the order 3, 1, 0, 2. So lists(0) is speed, lists(1) size, lists(2) the colours and
    // lists(3) spacing.
    const ControlArray<ListBox> lists = registry.array<ListBox>(QStringLiteral("List2"));
    const ControlArray<OptionButton> colorTargets =
        registry.array<OptionButton>(QStringLiteral("Option1"));
    const ControlArray<OptionButton> styleChoices =
        registry.array<OptionButton>(QStringLiteral("Option2"));
    ListBox &lineList = registry.single<ListBox>(QStringLiteral("List1"));
    Frame &paletteFrame = registry.single<Frame>(QStringLiteral("Frame2"));
    // Stands before the settings object, whose callback appends to it. It starts empty, so its
    // length is the number of requests made.
    QList<float> cellWidths; // what the spacing list asked the board for
    SettingLists settings{
        SettingControls{lists, lineList, timer, [this](float twips) { cellWidths << twips; }}};
    StyleOptions styles{lineList};
    ColorPalette palette{PaletteControls{paletteButtons, lists(2), colorTargets, lineList}};
};

} // namespace

// One column of doubles carries milliseconds, points or twips, depending on the list number beside
// it. List 2 has no rows here, since it holds the colours and sets nothing.
void TestPresentation::settingListsApplyTheirItems_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("applied"); // interval, points or cell width
    // Every item of each list, with what it sets.
    for (int position = 0; position < 9; ++position)
        QTest::addRow("speed %d ms", (position + 1) * 100)
            << 0 << position << (position + 1) * 100.0;
    const int points[] = {8, 10, 12, 14, 16, 18, 20};
    for (int position = 0; position < 7; ++position)
        QTest::addRow("size %d pt", points[position]) << 1 << position << double(points[position]);
    const int twips[] = {255, 275, 295, 315, 335, 355, 375};
    for (int position = 0; position < 7; ++position)
        QTest::addRow("spacing %d twips", twips[position])
            << 3 << position << double(twips[position]);
}

// Selects one item and reads back every setting, so that a change to the wrong one fails as well
// as a missing change.
void TestPresentation::settingListsApplyTheirItems()
{
    QFETCH(int, list);
    QFETCH(int, position);
    QFETCH(double, applied);
    PresentationFixture f;
    // Started first, to show that a new interval leaves a running timer running.
    f.timer.setEnabled(true);
    // The list needs an item for its row height to be measured before and after the change.
    for (int i = 0; i < 5; ++i)
        f.lineList.appendItem(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    const QRect listBefore = f.lineList.geometry();
    const int rowBefore = f.lineList.visualItemRect(f.lineList.item(0)).height();

    f.lists(static_cast<std::int16_t>(list)).setSelectedIndex(position);
    // Indexed by list number, with an unused zero at place 2. For list 3 and position 0 the value
    // is the last width asked for, 255.
    const double values[] = {double(f.timer.interval()), f.lineList.font().pointSizeF(), 0,
                             f.cellWidths.isEmpty() ? 0 : double(f.cellWidths.last())};
    QCOMPARE(values[list], applied);
    // Only the chosen setting changes.
    QCOMPARE(f.timer.interval(), list == 0 ? int(applied) : 1200);
    QCOMPARE(f.lineList.font().pointSizeF(), list == 1 ? applied : 12.0);
    QCOMPARE(f.cellWidths.size(), list == 3 ? 1 : 0);
    QVERIFY(f.timer.isEnabled());
    // A new size keeps the list's place and height; its lines grow or shrink with the font.
    QCOMPARE(f.lineList.geometry(), listBefore);
    QCOMPARE(f.lineList.heightTwips(), 2340.0);
    const int rowAfter = f.lineList.visualItemRect(f.lineList.item(0)).height();
    // The fixture starts at 12 points, so 8 and 10 must give lower rows, 14 to 20 higher ones, and
    // 12 the same height.
    if (list == 1)
        QVERIFY(applied > 12   ? rowAfter > rowBefore
                : applied < 12 ? rowAfter < rowBefore
                               : rowAfter == rowBefore);
}

// Button numbers count down the columns of the colour table: 14 is column 2, row 2, which is
// 0x00FFFF, yellow with the blue byte highest. The colour that was not the target is expected to
// keep its window default.
void TestPresentation::paletteColoursTheChosenTarget_data()
{
    QTest::addColumn<int>("target"); // 0 text, 1 background
    QTest::addColumn<int>("button");
    QTest::addColumn<EncodedColor>("fore");
    QTest::addColumn<EncodedColor>("back");
    QTest::newRow("red text") << 0 << 2 << EncodedColor(0x0000FF) << WindowColor;
    QTest::newRow("black text") << 0 << 0 << EncodedColor(0) << WindowColor;
    QTest::newRow("grey background") << 1 << 35 << WindowTextColor << EncodedColor(0xE0E0E0);
    QTest::newRow("yellow background") << 1 << 14 << WindowTextColor << EncodedColor(0x00FFFF);
}

// The fixture does not connect the palette buttons, so the click handler is called directly after
// the target is chosen.
void TestPresentation::paletteColoursTheChosenTarget()
{
    QFETCH(int, target);
    QFETCH(int, button);
    QFETCH(EncodedColor, fore);
    QFETCH(EncodedColor, back);
    PresentationFixture f;
    f.colorTargets(static_cast<std::int16_t>(target)).select();
    f.palette.Command1_Click(static_cast<std::int16_t>(button));
    QCOMPARE(f.lineList.foreColor(), fore);
    QCOMPARE(f.lineList.backColor(), back);
}

// Tries the colour list through its signal, then indices that name no setting: 2 again, 4 past the
// last list, a negative one and the largest 16-bit value. Each must leave the starting values as
// they were.
void TestPresentation::otherListsAndIndicesDoNothing()
{
    PresentationFixture f;
    f.lists(2).setSelectedIndex(3);
    for (std::int16_t index :
         {std::int16_t(2), std::int16_t(4), std::int16_t(-1), std::int16_t(32767)})
        f.settings.List2_Click(index);
    QCOMPARE(f.timer.interval(), 1200);
    QCOMPARE(f.cellWidths, QList<float>{});
    QCOMPARE(f.lineList.font().pointSize(), 12);
    QCOMPARE(f.lineList.foreColor(), WindowTextColor);

    // Bold is chosen first, so a style index out of range that reset the font would be noticed.
    f.styleChoices(1).select();
    f.styles.Option2_Click(7);
    f.styles.Option2_Click(-1);
    QVERIFY(f.lineList.font().bold() && !f.lineList.font().italic());

    // The palette differs from the two handlers above: with buttons 0 to 35, index 36 throws, and
    // the text colour must still be the default afterwards.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.palette.Command1_Click(36));
    QCOMPARE(f.lineList.foreColor(), WindowTextColor);
}

// Makes 49 rows, each style after each style, the same one twice included. The flags expected
// depend on the second choice alone, so nothing may be left over from the first: "BU then I" gives
// "-I-".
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

// The size is set to 20 points beforehand, so that a style handler that built a new font and lost
// the size or family would fail. The last loop checks that the options exclude one another.
void TestPresentation::styleOptions()
{
    QFETCH(int, before);
    QFETCH(int, option);
    QFETCH(QString, flags);
    PresentationFixture f;
    f.lists(1).setSelectedIndex(6);
    f.styleChoices(static_cast<std::int16_t>(before)).select();
    f.styleChoices(static_cast<std::int16_t>(option)).select();
    const QFont font = f.lineList.font();
    const QString actual = QString::fromLatin1(font.bold() ? "B" : "-")
                           + QString::fromLatin1(font.italic() ? "I" : "-")
                           + QString::fromLatin1(font.underline() ? "U" : "-");
    QCOMPARE(actual, flags);
    QVERIFY(!font.strikeOut());
    QCOMPARE(font.pointSize(), 20);
    QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
    for (std::int16_t k = 0; k < 7; ++k)
        QCOMPARE(f.styleChoices(k).isSelected(), k == option);
}

// Buttons fill the frame column by column, six to a column, at steps of 255 by 285 twips. Button
// 14 is in column 2, row 2, so its left is 120 + 510 = 630 and its top 360 + 570 = 930. At 15
// twips to the pixel the size is 17 by 19.
void TestPresentation::paletteButtonsShowTheirColors()
{
    PresentationFixture f;
    const QImage window = grabbed(f.form);
    for (std::int16_t i = 0; i < 36; ++i) {
        ColorButton &button = f.paletteButtons(i);
        QCOMPARE(button.parentWidget(), &f.paletteFrame);
        QVERIFY(!button.isHidden());
        const int column = i / 6;
        const int row = i % 6;
        QCOMPARE(button.leftTwips(), 120.0 + 255 * column);
        QCOMPARE(button.topTwips(), 360.0 + 285 * row);
        QCOMPARE(button.geometry().size(), QSize(17, 19));
        QCOMPARE(button.backColor(), paletteColors[i]);
        const QColor expected = screen(paletteColors[i]);
        QCOMPARE(centrePixel(button), expected);
        // The same point is looked up in the picture of the whole form and with childAt(), so a
        // button painted correctly but covered by another control would still fail.
        const QPoint centre = button.mapTo(&f.form, button.rect().center());
        QCOMPARE(window.pixelColor(centre), expected);
        QCOMPARE(f.form.childAt(centre), &button);
    }
}

QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
