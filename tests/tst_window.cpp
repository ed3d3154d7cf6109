/*
 * Builds the real main form and compares it with numbers and texts written out here, so a change
 * of design must be made in both places. Tests that read properties or grab pixels work on a form
 * that is not shown. Those that need focus, keys, the wheel or the clipboard use ShownFormFixture
 * and check isUp() before going on. Controls are reached through the form's FormControls, either
 * by typed accessors or by a name such as "Label2(3)". Pixel positions assume 15 twips to the
 * pixel.
 */
#include "support/formfixture.h"
#include "support/pixels.h"

#include "windowlayout.h"

#include <QClipboard>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextLayout>
#include <QWheelEvent>

// The window as the layout designs it: every control's place, colours and captions, the
// reference text, and the fonts that draw them.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void windowHasItsDesignedFrame();
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void controlsShowTheirColors_data();
    void controlsShowTheirColors();
    void captionsAndItems();
    void styleOptionsStandAboveThePalette();
    void paletteColorListIsNeverShown();
    void referenceTextFollowsItsOutline();
    void referenceTextHoldsTheFocus();
    void referenceTextKeepsItsSize();
    void referenceTextIsCopiedAsItStands();

private:
    // Handed to the forms that tests build themselves. As a member it outlives those forms, which
    // are locals of the test functions.
    SequenceRandom random_;
};

void TestWindow::windowHasItsDesignedFrame()
{
    MainForm form(random_);
    QCOMPARE(form.size(), QSize(673, 424));
    // Equal minimum and maximum sizes keep the user from resizing the window, whose controls stand
    // at fixed places.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.windowTitle(), QStringLiteral("www.example.org  ИТ - гледост на текст"));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(form.font().pointSize(), 12);
    QVERIFY(!form.font().bold());
    const QList<QSize> iconSizes = form.windowIcon().availableSizes();
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(256, 256)})
        QVERIFY2(iconSizes.contains(size),
                 qPrintable(QStringLiteral("no %1 px icon").arg(size.width())));
    // The text panel ends at y = 280 + 137 = 417 and begins at x = 8, so this point shows the bare
    // window background.
    QCOMPARE(grabbed(form).pixelColor(2, 420), QColor(0xC0, 0xC0, 0xFF));
}

void TestWindow::controlsStandWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("pixels"); // in its container

    const auto row = [](const QString &name, const QString &container, QRect pixels) {
        QTest::newRow(name.toUtf8().constData()) << name << container << pixels;
    };
    row(QStringLiteral("Label1(0)"), QStringLiteral("MainForm"), QRect(64, 0, 529, 25));
    row(QStringLiteral("Frame1"), QStringLiteral("MainForm"), QRect(16, 24, 641, 81));
    row(QStringLiteral("Frame2"), QStringLiteral("MainForm"), QRect(8, 112, 177, 169));
    row(QStringLiteral("Frame3"), QStringLiteral("MainForm"), QRect(120, 136, 57, 119));
    row(QStringLiteral("List1"), QStringLiteral("MainForm"), QRect(192, 120, 329, 156));
    row(QStringLiteral("Label1(1)"), QStringLiteral("MainForm"), QRect(528, 112, 137, 25));
    row(QStringLiteral("List2(3)"), QStringLiteral("MainForm"), QRect(528, 136, 41, 137));
    row(QStringLiteral("List2(1)"), QStringLiteral("MainForm"), QRect(568, 136, 41, 137));
    row(QStringLiteral("List2(0)"), QStringLiteral("MainForm"), QRect(608, 136, 57, 137));
    row(QStringLiteral("List2(2)"), QStringLiteral("MainForm"), QRect(608, 8, 41, 42));
    row(QStringLiteral("Text1(0)"), QStringLiteral("MainForm"), QRect(8, 280, 657, 137));
    // Cells are 25 pixels wide but step by 24, so neighbours share one column: cell 0 covers x 8
    // to 32 and cell 1 begins at 32. The counters begin at y = 48, the last pixel row of the
    // letters, for the same reason.
    for (int i = 0; i < 26; ++i) {
        row(QStringLiteral("Label2(%1)").arg(i), QStringLiteral("Frame1"),
            QRect(8 + 24 * i, 24, 25, 25));
        row(QStringLiteral("Label3(%1)").arg(i), QStringLiteral("Frame1"),
            QRect(8 + 24 * i, 48, 25, 25));
    }
    row(QStringLiteral("Command1(0)"), QStringLiteral("Frame2"), QRect(8, 24, 17, 19));
    row(QStringLiteral("Option1(0)"), QStringLiteral("Frame2"), QRect(4, 144, 61, 19));
    row(QStringLiteral("Option1(1)"), QStringLiteral("Frame2"), QRect(80, 144, 57, 19));
    // The options are 19 pixels high and step by 16, so each overlaps the next by 3. The last one
    // ends at 96 + 19 = 115, inside the frame's 119.
    for (int k = 0; k < 7; ++k)
        row(QStringLiteral("Option2(%1)").arg(k), QStringLiteral("Frame3"),
            QRect(8, 16 * k, 49, 19));
}

void TestWindow::controlsStandWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, pixels);

    MainForm form(random_);
    QWidget *widget = form.controls().named(name);
    QVERIFY(widget != nullptr);
    // The form is not looked up among its own controls, so its name is handled apart. The parent
    // is checked first because geometry() is relative to it.
    QWidget *expectedParent = container == u"MainForm" ? &form : form.controls().named(container);
    QCOMPARE(widget->parentWidget(), expectedParent);
    QCOMPARE(widget->geometry(), pixels);
}

void TestWindow::controlsShowTheirColors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("where"); // a point inside the control clear of its text
    QTest::addColumn<QColor>("color");
    const QColor apricot(0xFF, 0xC0, 0x80);
    const QColor orange(0xFF, 0x80, 0x00);
    const QColor lavender(0xC0, 0xC0, 0xFF);
    const QColor periwinkle(0x80, 0x80, 0xFF);
    QTest::newRow("title") << QStringLiteral("Label1(0)") << QPoint(3, 3) << apricot;
    QTest::newRow("list headings") << QStringLiteral("Label1(1)") << QPoint(2, 22) << apricot;
    QTest::newRow("letter cell") << QStringLiteral("Label2(0)") << QPoint(1, 1) << apricot;
    QTest::newRow("counter cell") << QStringLiteral("Label3(25)") << QPoint(1, 1) << orange;
    // The frames are probed left of their contents: the cells, the colour button and the style
    // options begin at x = 8, and the points here and in the next two rows lie at x = 4 or 2.
    QTest::newRow("letter frame") << QStringLiteral("Frame1") << QPoint(4, 70) << lavender;
    QTest::newRow("palette frame") << QStringLiteral("Frame2") << QPoint(4, 120) << lavender;
    QTest::newRow("style frame") << QStringLiteral("Frame3") << QPoint(2, 112) << lavender;
    QTest::newRow("colour button")
        << QStringLiteral("Command1(0)") << QPoint(8, 9) << QColor(Qt::black);
    QTest::newRow("text option") << QStringLiteral("Option1(0)") << QPoint(58, 2) << periwinkle;
    QTest::newRow("style option") << QStringLiteral("Option2(6)") << QPoint(46, 2) << periwinkle;
}

void TestWindow::controlsShowTheirColors()
{
    QFETCH(QString, name);
    QFETCH(QPoint, where);
    QFETCH(QColor, color);
    FormFixture f;
    QWidget *widget = f.c.named(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(grabbed(*widget).pixelColor(where), color);
}

void TestWindow::captionsAndItems()
{
    MainForm form(random_);
    FormControls &c = form.controls();
    QCOMPARE(c.title().caption(), QStringLiteral("Информационни технологии - гледост на текст"));
    QCOMPARE(c.listHeadings().caption(), QStringLiteral("Раз.  Вис.  Време"));
    QVERIFY(c.title().isCentred() && c.listHeadings().isCentred());
    QCOMPARE(c.paletteFrame().caption(), QStringLiteral("Цветове"));
    QVERIFY(!c.styleFrame().hasBorder());
    QCOMPARE(c.colorTarget(0).text(), QStringLiteral("Текст"));
    QCOMPARE(c.colorTarget(1).text(), QStringLiteral("Фон"));
    const QStringList styles{QStringLiteral("R"), QStringLiteral("B"),  QStringLiteral("I"),
                             QStringLiteral("U"), QStringLiteral("BU"), QStringLiteral("IU"),
                             QStringLiteral("BI")};
    for (std::int16_t k = 0; k < 7; ++k)
        QCOMPARE(c.styleChoice(k).text(), styles[k]);
    for (std::int16_t i = 0; i < 26; ++i) {
        QCOMPARE(c.letterCell(i).foreColor(), ButtonTextColor);
        QCOMPARE(c.letterCell(i).backColor(), EncodedColor(0x0080C0FF));
        QCOMPARE(c.counterCell(i).backColor(), EncodedColor(0x000080FF));
        QVERIFY(c.letterCell(i).isCentred() && c.counterCell(i).isCentred());
    }
    QCOMPARE(c.lineList().itemCount(), 0);
    // The palette starts with a single black button, although the list of palette colours checked
    // below already holds 36 entries.
    QCOMPARE(c.paletteButtons().count(), std::int16_t(1));
    QCOMPARE(c.paletteButton(0).backColor(), EncodedColor(0));
    // 1200 is not among the speeds offered below, which end at 900, so the starting interval
    // matches no row of that list.
    QCOMPARE(c.tickTimer().interval(), 1200);

    QCOMPARE(itemsOf(c.speedList()).join(u' '),
             QStringLiteral("100 200 300 400 500 600 700 800 900"));
    QCOMPARE(itemsOf(c.sizeList()).join(u' '), QStringLiteral("8 10 12 14 16 18 20"));
    QCOMPARE(itemsOf(c.spacingList()).join(u' '), QStringLiteral("255 275 295 315 335 355 375"));
    QCOMPARE(c.paletteColorList().itemCount(), 36);
    // Filling the lists must not choose anything: -1 means that no row is selected.
    for (std::int16_t i = 0; i < 4; ++i)
        QCOMPARE(c.settingListArray()(i).selectedIndex(), -1);
}

void TestWindow::styleOptionsStandAboveThePalette()
{
    MainForm form(random_);
    FormControls &c = form.controls();
    // Where the two frames overlap, what the window shows there belongs to the style frame.
    const QPoint overlap = c.styleFrame().geometry().topLeft() + QPoint(3, 100);
    // The point is (123, 236) in the window. It lies inside both frames but left of the options,
    // which begin 8 pixels into the style frame, so childAt() finds the frame itself and not one
    // of its children.
    QVERIFY(c.paletteFrame().geometry().contains(overlap));
    QCOMPARE(form.childAt(overlap), &c.styleFrame());
    // Option 0 has its centre at (32, 9) in the frame, which is (152, 145) in the window, again
    // inside the palette frame. If that frame lay on top, a click there would miss the option.
    const QPoint onOption =
        c.styleFrame().geometry().topLeft() + c.styleChoice(0).geometry().center();
    QCOMPARE(form.childAt(onOption), &c.styleChoice(0));
    QCOMPARE(grabbed(form).pixelColor(overlap), QColor(0xC0, 0xC0, 0xFF));
}

void TestWindow::paletteColorListIsNeverShown()
{
    MainForm form(random_);
    // Children of a form that is not shown are invisible anyway, so the form must be on screen for
    // the check to mean something.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ListBox &colors = form.controls().paletteColorList();
    QVERIFY(!colors.isVisible());
    QVERIFY(form.childAt(colors.geometry().center()) != &colors);
}

void TestWindow::referenceTextFollowsItsOutline()
{
    QFile file(QStringLiteral(":/gledost/reference.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    MainForm form(random_);
    QCOMPARE(form.controls().referenceText().text(), text);
    QVERIFY(form.controls().referenceText().isReadOnly());
    QCOMPARE(form.controls().referenceText().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    const QStringList segments = text.split(u'\n');
    // 26 segments mean 25 line feeds. The last segment is empty, so the text ends with a line
    // feed. The loop numbers segments from 1, hence the index number - 1.
    QCOMPARE(segments.size(), 26);
    for (int number = 1; number <= 26; ++number) {
        const QString &segment = segments[number - 1];
        const bool empty = number == 11 || number == 12 || number == 26;
        const bool indented = number == 1 || (number >= 14 && number <= 25);
        QVERIFY2(segment.isEmpty() == empty, qPrintable(QStringLiteral("segment %1").arg(number)));
        if (empty)
            continue;
        // Together with the next check this asks for exactly four leading blanks: four must be
        // there and a fifth must not.
        QVERIFY2(segment.startsWith(QStringLiteral("    ")) == indented,
                 qPrintable(QStringLiteral("segment %1").arg(number)));
        QVERIFY2(!segment.startsWith(QStringLiteral("     ")) && !segment.endsWith(u' '),
                 qPrintable(QStringLiteral("segment %1").arg(number)));
    }
    // As a panel of lines ended by carriage return and line feed, 6,260 characters.
    QCOMPARE(text.size() + (segments.size() - 1), qsizetype(6260));
    // The three settings are the subject of "се избират", each in its full definite form.
    QCOMPARE(segments[8],
             QStringLiteral("Със списъчните полета вдясно се избират разредката между буквите в "
                            "реда („Раз.“), височината на шрифта в списъка („Вис.“) и "
                            "интервалът между промените в милисекунди („Време“). С бутоните за "
                            "избор се подбира начертанието: R\u00a0– нормално, B\u00a0– "
                            "получерно, I\u00a0– курсивно, U\u00a0– подчертано, както и техните "
                            "двойки."));
    // A number and its unit, or the word it counts, stay on one line: a no-break space binds them.
    const QRegularExpression looseUnit(QStringLiteral("\\d (мм|пункт|дум|%)"));
    QVERIFY2(!text.contains(looseUnit), qPrintable(looseUnit.match(text).captured()));
    const QRegularExpression boundUnit(QStringLiteral("\\d\u00a0(мм|пункт|дум|%)"));
    // The count catches a bound pair that is lost in an edit, which the check for loose ones would
    // not notice.
    QCOMPARE(text.count(boundUnit), 7);
    // However wide the panel, no line of it ends on a number whose unit begins the next.
    const QFont font = form.controls().referenceText().font();
    // The steps run up to just past the panel's designed 657 pixels, so other line breaks are
    // tried than those of one width.
    for (int width = 120; width <= 660; width += 3) {
        for (const QString &segment : segments) {
            QTextLayout layout(segment, font);
            // Lines must be created between beginLayout() and endLayout(). Each needs its width
            // before the next is created, since the width decides where the next one starts; an
            // invalid line means that the text is used up.
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(width);
            layout.endLayout();
            for (int i = 0; i + 1 < layout.lineCount(); ++i) {
                const int end = layout.lineAt(i).textStart() + layout.lineAt(i).textLength();
                // end is the index where the next line starts. Three characters before it and five
                // after it are enough for a digit, a blank and the longest unit: a break after "10
                // " followed by "пункт" gives "10 пункт".
                const QString around = segment.mid(end - 3, 8);
                QVERIFY2(
                    !around.contains(QRegularExpression(QStringLiteral("\\d\\s(мм|пункт|дум|%)"))),
                    qPrintable(QStringLiteral("%1 px: %2").arg(width).arg(around)));
                QVERIFY2(segment.at(layout.lineAt(i + 1).textStart()) != u'–',
                         qPrintable(QStringLiteral("%1 px: a line begins with a dash: %2")
                                        .arg(width)
                                        .arg(around)));
            }
        }
    }
    QVERIFY(text.contains(QStringLiteral("„ИТ - гледост на текст“")));
    // "1/72" and its unit on one line too, and no line begins with a dash.
    QVERIFY(text.contains(QStringLiteral("1/72\u00a0от инча")));
    QVERIFY(!text.contains(QStringLiteral(" – ")));
    QCOMPARE(text.count(QStringLiteral("\u00a0– ")), 10);
}

void TestWindow::referenceTextHoldsTheFocus()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    // Focus belongs to the active window, so this is read after isUp() has passed.
    QCOMPARE(QApplication::focusWidget(), &f.c.referenceText());
}

void TestWindow::referenceTextKeepsItsSize()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    TextPanel &panel = f.c.referenceText();
    const QFont designed = panel.font();
    const qreal lineHeight = panel.fontMetrics().lineSpacing();
    QWidget *viewport = panel.viewport();
    const QPointF centre = QRectF(viewport->rect()).center();
    for (int notch = 0; notch < 400; ++notch) {
        // An angle delta of 120 is one notch of a common wheel. The event goes to the viewport,
        // which receives mouse input for a scrolling widget, and sendEvent() has handled it when
        // it returns. Qt's own read-only text views zoom on Ctrl and the wheel.
        QWheelEvent wheel(centre, viewport->mapToGlobal(centre), {}, {0, 120}, Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    // Each pass presses plus twice and minus once, so if the keys did change the size, the steps
    // would add up to 20 and not cancel out.
    for (int press = 0; press < 20; ++press) {
        QTest::keyClick(&panel, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(&panel, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&panel, Qt::Key_Plus, Qt::ControlModifier);
    }
    // The size could change in the widget's font or in the document's, so both are compared, and
    // the line spacing as well.
    QCOMPARE(panel.font().pointSizeF(), designed.pointSizeF());
    QCOMPARE(panel.document()->defaultFont().pointSizeF(), designed.pointSizeF());
    QCOMPARE(panel.fontMetrics().lineSpacing(), lineHeight);
    // Ctrl and the wheel up scrolled to the top, as the wheel alone does.
    QCOMPARE(panel.verticalScrollBar()->value(), 0);
}

void TestWindow::referenceTextIsCopiedAsItStands()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    QFile file(QStringLiteral(":/gledost/reference.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString resource = QString::fromUtf8(file.readAll());
    TextPanel &panel = f.c.referenceText();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Emptied first, so that text left from an earlier copy cannot pass for this one.
    clipboard->clear();
    // The whole text, by the keys a pupil uses, with its 18 no-break spaces and its lines.
    QTest::keyClick(&panel, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&panel, Qt::Key_C, Qt::ControlModifier);
    // The 18 are those counted in the outline test: 7 before units, 10 before dashes and 1 after
    // "1/72". Qt's plain-text conversion of a document turns them into ordinary blanks, so an
    // exact copy needs more than that.
    QCOMPARE(clipboard->text().count(QChar::Nbsp), 18);
    QCOMPARE(clipboard->text(), resource);
    // A part of it, across a line's end.
    QTextCursor cursor = panel.textCursor();
    // An index in the string serves as a cursor position because a line end takes one position in
    // the document, as the line feed does in the string.
    const qsizetype from = resource.indexOf(QStringLiteral("1/72"));
    cursor.setPosition(static_cast<int>(from));
    // The selection ends 5 past the line feed's index, so it takes in the line feed and the four
    // characters after it.
    cursor.setPosition(static_cast<int>(resource.indexOf(u'\n', from) + 5),
                       QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection reaches the panel when it is set back, and
    // that must come before copy().
    panel.setTextCursor(cursor);
    panel.copy();
    QCOMPARE(clipboard->text(), resource.mid(from, resource.indexOf(u'\n', from) + 5 - from));
    QVERIFY(clipboard->text().startsWith(QStringLiteral("1/72\u00a0от инча")));
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
