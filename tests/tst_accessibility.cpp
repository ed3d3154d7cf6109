#include "support/formfixture.h"

#include "accessiblenames.h"
#include "announcer.h"
#include "contrast.h"
#include "readerpace.h"
#include "support/pixels.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

// What a screen reader finds: every control by a Bulgarian name and the right role, the
// letters' shown or hidden state in step with every toggle, and the palette's colours by name
// with their contrast.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void everyControlHasANameAndRole();
    void toggleKeepsNamesInStep();
    void namesStartWithTheCaption();
    void pressingDoesWhatAClickDoes();
    void theWindowHasAFewStopsInAnOrderAPupilCanPredict();
    void theLetterRowIsOneStopOfTheKeyboard();
    void theArrowsMoveThroughThePalette_data();
    void theArrowsMoveThroughThePalette();
    void thePaletteIsPressedByKeyAndRemembersItsPlace();
    void holdingSpaceTogglesALetterOnce();
    void leavingAListLeavesNoRowFocused();
    void aPalettePressIsWordedForTheReader();
    void linesAreWordedForSpeech_data();
    void linesAreWordedForSpeech();
    void theLinesKeepTheReadersPlace();
    void aSettingListSaysItsValueOnEntry();
    void ticksAwayFromTheFocusAreToldAtAPace();
    void aTickAtTheFocusWaitsForTheKeysAnswer();
    void aPalettePressSaysWhatItDid();
    void contrastRatio_data();
    void contrastRatio();
    void paletteToolTipGivesTheContrast();
};

namespace {

// Every accessible object below the window, by the widget it stands for.
void collect(QAccessibleInterface *node, QHash<QObject *, QAccessibleInterface *> &found)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (child == nullptr)
            continue;
        found.insert(child->object(), child);
        collect(child, found);
    }
}

struct Expected
{
    QWidget *widget;
    QAccessible::Role role;
    QString name;
};

// What a screen reader is told while this lives: each event's kind and the name of the object
// it is about (for an event about a list's row, the row's). Qt reports only where a reader may
// listen: on X11 with accessibility on, as tst_accessibility_events runs these tests, not on
// the offscreen platform.
class HeardEvents
{
public:
    HeardEvents()
    {
        store().clear();
        QAccessible::setActive(true);
        previous_ = QAccessible::installUpdateHandler(&record);
    }
    ~HeardEvents() { QAccessible::installUpdateHandler(previous_); }
    HeardEvents(const HeardEvents &) = delete;
    HeardEvents &operator=(const HeardEvents &) = delete;

    const QList<QPair<QAccessible::Event, QString>> &heard() const { return store(); }
    // The name the last focus event was about; empty where there was none.
    QString lastFocused() const
    {
        const QStringList names = focused();
        return names.isEmpty() ? QString() : names.last();
    }
    // How many events of this kind were heard, and where the first one about `name` was heard
    // among all, or -1.
    qsizetype count(QAccessible::Event type) const
    {
        return std::count_if(heard().begin(), heard().end(),
                             [type](const auto &event) { return event.first == type; });
    }
    qsizetype indexOf(QAccessible::Event type, const QString &name) const
    {
        return heard().indexOf({type, name});
    }
    // The names that focus events were about, oldest first.
    QStringList focused() const
    {
        QStringList names;
        for (const auto &[type, name] : heard())
            if (type == QAccessible::Focus)
                names << name;
        return names;
    }

private:
    // Qt's handler is a plain function, so what it hears is kept where it can reach it.
    static QList<QPair<QAccessible::Event, QString>> &store()
    {
        // cppcheck-suppress unassignedVariable ; filled by record(), through the reference
        static QList<QPair<QAccessible::Event, QString>> events;
        return events;
    }
    static void record(QAccessibleEvent *event)
    {
        QAccessibleInterface *about = event->accessibleInterface();
        store().append({event->type(), about ? about->text(QAccessible::Name) : QString()});
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace

void TestAccessibility::everyControlHasANameAndRole()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&f.form);
    QVERIFY(window != nullptr);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), f.form.windowTitle());
    QHash<QObject *, QAccessibleInterface *> found;
    collect(window, found);

    FormControls &c = f.c;
    QList<Expected> expected{
        {&c.title(), QAccessible::StaticText,
         QStringLiteral("Информационни технологии - гледост на текст")},
        {&c.listHeadings(), QAccessible::StaticText, QStringLiteral("Раз.  Вис.  Време")},
        {&c.letterRowFrame(), QAccessible::Grouping, QStringLiteral("Видими: 26")},
        {&c.paletteFrame(), QAccessible::Grouping,
         QStringLiteral("Цветове: палитра за цвета на текста или на фона")},
        {&c.styleFrame(), QAccessible::Grouping, QStringLiteral("Начертание на шрифта")},
        {&c.lineList(), QAccessible::List, QStringLiteral("Последните осем реда")},
        {&c.spacingList(), QAccessible::List,
         QStringLiteral("Раз.: разредка, ширина на клетките на буквите в туипове")},
        {&c.sizeList(), QAccessible::List,
         QStringLiteral("Вис.: височина на шрифта на редовете в пунктове")},
        {&c.speedList(), QAccessible::List,
         QStringLiteral("Време: интервал между промените в милисекунди")},
        {&c.referenceText(), QAccessible::EditableText, QStringLiteral("Текст за типографията")},
        {&c.colorTarget(0), QAccessible::RadioButton, QStringLiteral("Текст – цвят на редовете")},
        {&c.colorTarget(1), QAccessible::RadioButton,
         QStringLiteral("Фон – цвят на фона на редовете")},
        {&c.styleChoice(0), QAccessible::RadioButton, QStringLiteral("R – нормален")},
        {&c.styleChoice(1), QAccessible::RadioButton, QStringLiteral("B – получер")},
        {&c.styleChoice(4), QAccessible::RadioButton, QStringLiteral("BU – получер и подчертан")},
        {&c.styleChoice(5), QAccessible::RadioButton, QStringLiteral("IU – подчертан курсив")},
        {&c.styleChoice(6), QAccessible::RadioButton, QStringLiteral("BI – получер курсив")},
        {&c.paletteButton(0), QAccessible::Button, QStringLiteral("черно")},
        {&c.paletteButton(2), QAccessible::Button, QStringLiteral("червено")},
        {&c.paletteButton(23), QAccessible::Button, QStringLiteral("много тъмнозелено")},
        {&c.paletteButton(35), QAccessible::Button, QStringLiteral("светлосиво")},
    };
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (std::int16_t i = 0; i < 26; ++i) {
        expected.append({&c.letterCell(i), QAccessible::CheckBox, QString(letters[i])});
        expected.append({&c.counterCell(i), QAccessible::StaticText,
                         QStringLiteral("Брояч на ") + letters[i] + QStringLiteral(": 0")});
    }
    for (const Expected &control : std::as_const(expected)) {
        QAccessibleInterface *node = found.value(control.widget);
        QVERIFY2(node != nullptr, qPrintable(QStringLiteral("not in the tree: ") + control.name));
        QCOMPARE(node->role(), control.role);
        QCOMPARE(node->text(QAccessible::Name), control.name);
    }
    // No visible control of ours goes unnamed.
    for (QWidget *widget : f.form.findChildren<QWidget *>()) {
        if (!widget->isVisible() || qobject_cast<QScrollBar *>(widget) != nullptr
            || widget->parentWidget()->inherits("QAbstractScrollArea"))
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(!node->text(QAccessible::Name).isEmpty(),
                 qPrintable(QStringLiteral("a %1 without a name")
                                .arg(QString::fromLatin1(widget->metaObject()->className()))));
    }
    // What the window does not show, a reader does not find.
    QVERIFY(!found.contains(&c.paletteColorList()));
    QVERIFY(found.value(&c.referenceText())->state().readOnly);
    QVERIFY(found.value(&c.colorTarget(0))->state().checked);
}

void TestAccessibility::toggleKeepsNamesInStep()
{
    FormFixture f;
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(&f.c.letterCell(3));
    QAccessibleInterface *counter = QAccessible::queryAccessibleInterface(&f.c.counterCell(3));
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&f.c.letterRowFrame());

    QVERIFY(cell->state().checkable && cell->state().checked);
    f.board.Label2_Click(3);

    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("D"));
    QVERIFY(cell->state().checkable && !cell->state().checked);
    QCOMPARE(counter->text(QAccessible::Name), QStringLiteral("Брояч на D: 1"));
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Видими: 25"));

    f.random.draws = {0.003f};
    f.board.Timer1_Timer();
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("D"));
    QVERIFY(cell->state().checked);
    QCOMPARE(counter->text(QAccessible::Name), QStringLiteral("Брояч на D: 2"));
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Видими: 26"));
}

void TestAccessibility::namesStartWithTheCaption()
{
    FormFixture f;
    for (const ControlArray<OptionButton> *options : {&f.c.colorTargets(), &f.c.styleChoices()}) {
        for (std::int16_t k = 0; k < options->count(); ++k) {
            OptionButton &option = (*options)(k);
            const QString name =
                QAccessible::queryAccessibleInterface(&option)->text(QAccessible::Name);
            QVERIFY2(name.startsWith(option.text() + QStringLiteral(" – ")), qPrintable(name));
        }
    }
}

void TestAccessibility::pressingDoesWhatAClickDoes()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    QAccessibleInterface *red = QAccessible::queryAccessibleInterface(&f.c.paletteButton(2));
    QVERIFY(
        red->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(red->text(QAccessible::Description),
             QStringLiteral("червено – контраст 4,0:1 с фона (за четене е нужен поне 4,5:1)"));
    red->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.c.lineList().foreColor(), EncodedColor(0x0000FF));

    QAccessibleInterface *letter = QAccessible::queryAccessibleInterface(&f.c.letterCell(0));
    letter->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!letter->state().checked);
    QCOMPARE(f.c.lineList().itemCount(), 1);
    // A counter answers no clicks, so it offers no press either.
    QAccessibleInterface *counter = QAccessible::queryAccessibleInterface(&f.c.counterCell(0));
    QVERIFY(!counter->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

void TestAccessibility::theWindowHasAFewStopsInAnOrderAPupilCanPredict()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    // The text first, then the middle of the window from left to right, then the letters; the
    // next Tab goes round to the start, and Shift+Tab walks the same way back.
    const QList<QWidget *> expected = {
        &f.c.paletteButton(0), &f.c.colorTarget(0), &f.c.styleChoice(0),
        &f.c.lineList(),       &f.c.spacingList(),  &f.c.sizeList(),
        &f.c.speedList(),      &f.c.letterCell(0),  &f.c.referenceText()};
    QList<QWidget *> stops;
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget();
    } while (stops.last() != &f.c.referenceText() && stops.size() < 200);
    QCOMPARE(stops, expected);
    QList<QWidget *> back;
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        back.prepend(QApplication::focusWidget());
    } while (back.first() != &f.c.referenceText() && back.size() < 200);
    back.append(back.takeFirst());
    QCOMPARE(back, expected);
}

void TestAccessibility::theLetterRowIsOneStopOfTheKeyboard()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    // A click does not give a cell the focus: the mouse meets the row as before.
    QTest::mouseClick(&f.c.letterCell(4), Qt::LeftButton);
    QVERIFY(f.c.referenceText().hasFocus());
    QCOMPARE(f.c.counterCell(4).caption(), QStringLiteral("1"));
    QVERIFY(tabTo(&f.c.letterCell(0)));
    const QImage unfocusedLooks = grabbed(f.c.letterCell(1));
    const struct
    {
        Qt::Key key;
        int cell;
    } moves[] = {{Qt::Key_Right, 1},  {Qt::Key_Right, 2}, {Qt::Key_Left, 1}, {Qt::Key_End, 25},
                 {Qt::Key_Right, 25}, {Qt::Key_Home, 0},  {Qt::Key_Left, 0}, {Qt::Key_Right, 1}};
    for (const auto &move : moves) {
        QTest::keyClick(QApplication::focusWidget(), move.key);
        QCOMPARE(QApplication::focusWidget(),
                 &f.c.letterCell(static_cast<std::int16_t>(move.cell)));
    }
    // The focus shows on the cell.
    QVERIFY(grabbed(f.c.letterCell(1)) != unfocusedLooks);
    // Space toggles the cell as a click does; the reader meets a check box that follows.
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(&f.c.letterCell(1));
    QTest::keyClick(&f.c.letterCell(1), Qt::Key_Space);
    QCOMPARE(f.c.counterCell(1).caption(), QStringLiteral("1"));
    QCOMPARE(f.c.letterRowFrame().caption(), QStringLiteral("Видими: 24"));
    QVERIFY(cell->state().focused && !cell->state().checked);
    QTest::keyClick(&f.c.letterCell(1), Qt::Key_Space);
    QVERIFY(cell->state().checked);
    QCOMPARE(f.c.lineList().itemCount(), 3);
    // Enter does what Space does.
    QTest::keyClick(&f.c.letterCell(1), Qt::Key_Return);
    QVERIFY(!cell->state().checked);
    QCOMPARE(f.c.lineList().itemCount(), 4);
    // Tab leaves the row for the window's first stop, and the next visit comes back to this cell.
    QTest::keyClick(&f.c.letterCell(1), Qt::Key_Tab);
    QVERIFY(f.c.referenceText().hasFocus());
    QTest::keyClick(&f.c.referenceText(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &f.c.letterCell(1));
}

using KeyPresses = QList<QPair<int, int>>; // key, modifiers

void TestAccessibility::theArrowsMoveThroughThePalette_data()
{
    // The buttons stand six to a column, so button 6 is right of button 0 and 1 below it.
    QTest::addColumn<KeyPresses>("keys");
    QTest::addColumn<int>("button");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("right, a column on") << KeyPresses{{Qt::Key_Right, none}} << 6;
    QTest::newRow("down, a row on") << KeyPresses{{Qt::Key_Down, none}} << 1;
    QTest::newRow("left and up at the edge stay")
        << KeyPresses{{Qt::Key_Left, none}, {Qt::Key_Up, none}} << 0;
    QTest::newRow("up stays in its column")
        << KeyPresses{{Qt::Key_Right, none}, {Qt::Key_Up, none}} << 6;
    QTest::newRow("down stays in its column")
        << KeyPresses{{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Down, none},
                      {Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Down, none}}
        << 5;
    QTest::newRow("end of the second row")
        << KeyPresses{{Qt::Key_Down, none}, {Qt::Key_End, none}} << 31;
    QTest::newRow("home of the third row") << KeyPresses{{Qt::Key_Right, none},
                                                         {Qt::Key_Down, none},
                                                         {Qt::Key_Down, none},
                                                         {Qt::Key_Home, none}}
                                           << 2;
    QTest::newRow("ctrl+end, the last colour") << KeyPresses{{Qt::Key_End, ctrl}} << 35;
    QTest::newRow("the bottom right corner holds")
        << KeyPresses{{Qt::Key_End, ctrl}, {Qt::Key_Down, none}, {Qt::Key_Right, none}} << 35;
    QTest::newRow("up from the bottom, then left")
        << KeyPresses{{Qt::Key_End, ctrl}, {Qt::Key_Up, none}, {Qt::Key_Left, none}} << 28;
    QTest::newRow("ctrl+home, the first colour")
        << KeyPresses{{Qt::Key_End, ctrl}, {Qt::Key_Home, ctrl}} << 0;
}

void TestAccessibility::theArrowsMoveThroughThePalette()
{
    QFETCH(KeyPresses, keys);
    QFETCH(int, button);
    ShownFormFixture f;
    QVERIFY(f.isUp());
    QVERIFY(tabTo(&f.c.paletteButton(0)));
    const QString lineColors = f.c.lineList().palette().color(QPalette::Text).name();
    for (const auto &[key, modifiers] : keys)
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(QApplication::focusWidget(), &f.c.paletteButton(static_cast<std::int16_t>(button)));
    // Moving chooses nothing.
    QCOMPARE(f.c.lineList().palette().color(QPalette::Text).name(), lineColors);
    // The reader is told of the button the keys are on, with its contrast.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(
        &f.c.paletteButton(static_cast<std::int16_t>(button)));
    QVERIFY(node->state().focused);
    QVERIFY(node->text(QAccessible::Description).contains(QStringLiteral("контраст")));
}

void TestAccessibility::thePaletteIsPressedByKeyAndRemembersItsPlace()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    QVERIFY(tabTo(&f.c.paletteButton(0)));
    // Red (button 2) by Enter, as the text's colour; yellow (button 14) by Space, as the
    // background's.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.c.lineList().foreColor(), f.c.paletteButton(2).backColor());
    f.c.colorTarget(1).select();
    f.c.paletteButton(2).setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), &f.c.paletteButton(14));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(f.c.lineList().backColor(), f.c.paletteButton(14).backColor());
    QCOMPARE(f.c.lineList().foreColor(), f.c.paletteButton(2).backColor());

    // Tab leaves the palette, and Shift+Tab comes back to the button it left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(qobject_cast<OptionButton *>(QApplication::focusWidget()) != nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &f.c.paletteButton(14));

    // A click on a button makes it the palette's stop.
    QTest::mouseClick(&f.c.paletteButton(33), Qt::LeftButton);
    QCOMPARE(f.c.lineList().backColor(), f.c.paletteButton(33).backColor());
    f.c.referenceText().setFocus();
    QVERIFY(tabTo(&f.c.paletteButton(33)));
    QVERIFY(!tabTo(&f.c.paletteButton(14)));
}

void TestAccessibility::holdingSpaceTogglesALetterOnce()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    QVERIFY(tabTo(&f.c.letterCell(0)));
    Label &cell = f.c.letterCell(0);
    const auto key = [&cell](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QApplication::sendEvent(&cell, &event);
    };
    // Held down: the first press, then the keyboard's repeats, each a press and a release.
    key(QEvent::KeyPress, false);
    for (int repeat = 0; repeat < 12; ++repeat) {
        key(QEvent::KeyRelease, true);
        key(QEvent::KeyPress, true);
    }
    key(QEvent::KeyRelease, false);
    QCOMPARE(f.c.counterCell(0).caption(), QStringLiteral("1"));
    QCOMPARE(f.c.lineList().itemCount(), 1);
    QVERIFY(!isShown(cell));
    // Pressed again, it toggles again.
    key(QEvent::KeyPress, false);
    key(QEvent::KeyRelease, false);
    QCOMPARE(f.c.counterCell(0).caption(), QStringLiteral("2"));
    QVERIFY(isShown(cell));
}

void TestAccessibility::leavingAListLeavesNoRowFocused()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    // The rows of a list that a reader is told have the focus.
    const auto focusedRows = [](ListBox &list) {
        QStringList rows;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&list);
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->state().focused)
                rows << node->child(i)->text(QAccessible::Name);
        return rows;
    };
    f.board.Label2_Click(0);
    for (ListBox *list : {&f.c.lineList(), &f.c.spacingList(), &f.c.sizeList(), &f.c.speedList()}) {
        QVERIFY(tabTo(list));
        QTest::keyClick(list, list == &f.c.lineList() ? Qt::Key_End : Qt::Key_Down);
        QVERIFY(list->currentRow() >= 0);
        QCOMPARE(focusedRows(*list).size(), 1);
        QTest::keyClick(list, Qt::Key_Tab);
        QVERIFY(!list->hasFocus());
        // Gone with the focus: the row the keys were on is no longer current, so only the list
        // that has the focus tells a reader of a focused row.
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(focusedRows(*list), QStringList());
    }
}

void TestAccessibility::aPalettePressIsWordedForTheReader()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    // What a reader is told of a press, wherever a reader listens: the notification's words,
    // and the target option's name with the colour it has been given.
    QTest::mouseClick(&f.c.paletteButton(2), Qt::LeftButton);
    auto *notice = f.form.findChild<Announcer *>();
    QVERIFY(notice != nullptr);
    QAccessibleInterface *said = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(said->role(), QAccessible::Notification);
    QCOMPARE(said->text(QAccessible::Name), QStringLiteral("Текст: червено"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&f.c.colorTarget(0))->text(QAccessible::Name),
             QStringLiteral("Текст – цвят на редовете: червено"));
    QTest::mouseClick(&f.c.colorTarget(1), Qt::LeftButton);
    QTest::mouseClick(&f.c.paletteButton(35), Qt::LeftButton);
    QCOMPARE(said->text(QAccessible::Name), QStringLiteral("Фон: светлосиво"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&f.c.colorTarget(1))->text(QAccessible::Name),
             QStringLiteral("Фон – цвят на фона на редовете: светлосиво"));
    // Said as it comes into view: shown, in the window, taking no focus.
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->window(), &f.form);
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
}

void TestAccessibility::linesAreWordedForSpeech_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("all shown") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                               << QStringLiteral("скрити 0");
    QTest::newRow("one hidden") << QStringLiteral("AB DEFGHIJKLMNOPQRSTUVWXYZ")
                                << QStringLiteral("скрити 1: C");
    QTest::newRow("all hidden") << QString(26, u' ') << QStringLiteral("видими 0");
    QTest::newRow("the first and the last")
        << QStringLiteral("A                        Z") << QStringLiteral("видими 2: A, Z");
    QTest::newRow("half shown") << QStringLiteral("A C E G I K M O Q S U W Y ")
                                << QStringLiteral(
                                       "видими 13: A, C, E, G, I, K, M, O, Q, S, U, W, Y");
    QTest::newRow("fourteen shown")
        << QStringLiteral("A C E G I K M O Q S U W YZ")
        << QStringLiteral("скрити 12: B, D, F, H, J, L, N, P, R, T, V, X");
}

void TestAccessibility::linesAreWordedForSpeech()
{
    QFETCH(QString, line);
    QFETCH(QString, spoken);
    QCOMPARE(spokenLine(line), spoken);
}

void TestAccessibility::theLinesKeepTheReadersPlace()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    for (std::int16_t i = 0; i < 8; ++i)
        f.board.Label2_Click(i);
    ListBox &lines = f.c.lineList();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&lines);
    QAccessibleInterface *firstRow = list->child(0);
    QCOMPARE(firstRow->text(QAccessible::Name), QStringLiteral("скрити 1: A"));
    // What shows is the line as designed.
    QCOMPARE(lines.itemText(0), QStringLiteral(" BCDEFGHIJKLMNOPQRSTUVWXYZ"));

    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QSKIP("no platform a reader listens on here; tst_accessibility_events runs this on X11");
    // The bridge to the accessibility bus comes up once it has found the bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    HeardEvents events;
    QVERIFY(tabTo(&lines));
    QCOMPARE(lines.currentRow(), -1);
    QTest::keyClick(&lines, Qt::Key_Down);
    QCOMPARE(lines.currentRow(), 7);
    QCOMPARE(events.lastFocused(), QStringLiteral("скрити 8: A, B, C, D, E, F, G, H"));

    // A new line: the reader's line moves up a row, and the place with it, unspoken.
    const qsizetype heardBefore = events.focused().size();
    f.board.Label2_Click(8);
    QCOMPARE(lines.currentRow(), 6);
    QCOMPARE(lines.itemText(6), QStringLiteral("        IJKLMNOPQRSTUVWXYZ"));
    // cppcheck-suppress knownConditionTrueFalse ; the click reports through Qt, out of its sight
    QCOMPARE(events.focused().size(), heardBefore);
    // The rows live on: the reader's objects for them are the same, with the new words.
    QCOMPARE(list->child(0), firstRow);
    QCOMPARE(firstRow->text(QAccessible::Name), QStringLiteral("скрити 2: A, B"));

    // The oldest line under the reader leaves: the one that takes its place is said.
    QTest::keyClick(&lines, Qt::Key_Home);
    QCOMPARE(lines.currentRow(), 0);
    f.board.Label2_Click(9);
    QCOMPARE(lines.currentRow(), 0);
    QCOMPARE(events.lastFocused(), QStringLiteral("скрити 3: A, B, C"));
}

void TestAccessibility::aSettingListSaysItsValueOnEntry()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QSKIP("no platform a reader listens on here; tst_accessibility_events runs this on X11");
    // The bridge to the accessibility bus comes up once it has found the bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    HeardEvents events;
    QVERIFY(tabTo(&f.c.speedList()));
    // The list first, then, once the window system has named the list, the choice in force;
    // nothing is chosen anew.
    QTRY_COMPARE(events.lastFocused(), QStringLiteral("100"));
    QCOMPARE(events.focused().value(events.focused().size() - 2),
             QStringLiteral("Време: интервал между промените в милисекунди"));
    QCOMPARE(f.c.speedList().selectedIndex(), 0);
    QCOMPARE(f.c.tickTimer().interval(), 100);
    // The size list has nothing chosen: it says the lines' size in force, the window's 12
    // points, in the same words, and chooses nothing.
    QVERIFY(tabTo(&f.c.sizeList()));
    QTRY_COMPARE(events.lastFocused(), QStringLiteral("12"));
    QCOMPARE(events.focused().value(events.focused().size() - 2),
             QStringLiteral("Вис.: височина на шрифта на редовете в пунктове"));
    QCOMPARE(f.c.sizeList().selectedIndex(), -1);
    QCOMPARE(f.c.lineList().font().pointSizeF(), 12.0);
    // Down goes on from the size in force to the next one, and chooses it.
    QTest::keyClick(&f.c.sizeList(), Qt::Key_Down);
    QCOMPARE(f.c.sizeList().selectedIndex(), 3);
    QCOMPARE(f.c.lineList().font().pointSizeF(), 14.0);
}

namespace {

// A tick of the timer, which picks the letter at `index`: its changes come on their own.
void tickOnItsOwn(FormFixture &f, int index)
{
    f.random.draws = {static_cast<float>(index) / 1000.0f};
    const ChangesOnTheirOwn onItsOwn;
    f.board.Timer1_Timer();
}

} // namespace

void TestAccessibility::ticksAwayFromTheFocusAreToldAtAPace()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QSKIP("no platform a reader listens on here; tst_accessibility_events runs this on X11");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    QTRY_VERIFY(f.c.referenceText().hasFocus());
    HeardEvents events;
    QElapsedTimer since;
    since.start();
    const auto told = [&events] {
        return events.count(QAccessible::NameChanged) + events.count(QAccessible::StateChanged);
    };
    // Ten ticks hide D to M, away from the focus: none of their names and states is told yet.
    for (int letter = 3; letter <= 12; ++letter)
        tickOnItsOwn(f, letter);
    QCOMPARE(told(), 0);
    QVERIFY(heldReaderChanges() >= 10);

    // They are told one at a time, at the trickle's pace.
    QTRY_VERIFY_WITH_TIMEOUT(told() >= 2, 5000);
    QVERIFY2(told() <= since.elapsed() / ReaderPace::TricklePace + 1,
             qPrintable(QStringLiteral("%1 told in %2 ms").arg(told()).arg(since.elapsed())));

    // The focus comes to M, the newest toggled: its state is told first, then the focus, so
    // that the reader reads it as it shows.
    QVERIFY(events.indexOf(QAccessible::StateChanged, QStringLiteral("M")) < 0);
    f.c.letterCell(12).setFocus(Qt::TabFocusReason);
    const qsizetype state = events.indexOf(QAccessible::StateChanged, QStringLiteral("M"));
    const qsizetype focus = events.indexOf(QAccessible::Focus, QStringLiteral("M"));
    QVERIFY2(state >= 0 && focus > state,
             qPrintable(QStringLiteral("state %1, focus %2").arg(state).arg(focus)));
}

void TestAccessibility::aTickAtTheFocusWaitsForTheKeysAnswer()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QSKIP("no platform a reader listens on here; tst_accessibility_events runs this on X11");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    for (std::int16_t i = 0; i < 8; ++i)
        f.board.Label2_Click(i);
    ListBox &lines = f.c.lineList();
    QVERIFY(tabTo(&lines));
    QTest::keyClick(&lines, Qt::Key_Down);
    HeardEvents events;
    QElapsedTimer sinceKey;
    sinceKey.start();
    QTest::keyClick(&lines, Qt::Key_Home);
    QCOMPARE(lines.currentRow(), 0);
    QCOMPARE(events.focused().size(), 1);

    // Four ticks take the reader's line, the oldest, away four times: the line in its place
    // waits until the key's answer has had its time, and only the last is said.
    for (int letter = 8; letter <= 11; ++letter)
        tickOnItsOwn(f, letter);
    QCOMPARE(events.focused().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(events.focused().size(), 2, 5000);
    QVERIFY2(sinceKey.elapsed() >= ReaderPace::FocusPace * 9 / 10,
             qPrintable(QString::number(sinceKey.elapsed())));
    QCOMPARE(events.lastFocused(), QStringLiteral("скрити 5: A, B, C, D, E"));

    // A tick's line held back is dropped where a key moves on before it is told: the reader
    // follows the key.
    tickOnItsOwn(f, 12);
    QTest::keyClick(&lines, Qt::Key_Down);
    QCOMPARE(lines.currentRow(), 1);
    const QString rowOne =
        QAccessible::queryAccessibleInterface(&lines)->child(1)->text(QAccessible::Name);
    QCOMPARE(events.lastFocused(), rowOne);
    QTest::qWait(2 * ReaderPace::FocusPace);
    QCOMPARE(events.lastFocused(), rowOne);
}

void TestAccessibility::aPalettePressSaysWhatItDid()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    ColorButton &red = f.c.paletteButton(2);
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(&red);
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(&f.c.colorTarget(0));
    red.setFocus();
    QTRY_VERIFY(red.hasFocus());
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QSKIP("no platform a reader listens on here; tst_accessibility_events runs this on X11");
    // The bridge to the accessibility bus comes up once it has found the bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    HeardEvents events;
    QTest::keyClick(&red, Qt::Key_Space);
    QCOMPARE(f.c.lineList().foreColor(), EncodedColor(0x0000FF));
    // Said at once as a notification, whatever has the focus.
    QVERIFY(events.heard().contains({QAccessible::ObjectShow, QStringLiteral("Текст: червено")}));
    QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Текст – цвят на редовете: червено"));

    // The background, from another button.
    QTest::mouseClick(&f.c.colorTarget(1), Qt::LeftButton);
    ColorButton &grey = f.c.paletteButton(35);
    grey.setFocus();
    QTRY_VERIFY(grey.hasFocus());
    QTest::keyClick(&grey, Qt::Key_Space);
    QVERIFY(events.heard().contains({QAccessible::ObjectShow, QStringLiteral("Фон: светлосиво")}));
    QCOMPARE(QAccessible::queryAccessibleInterface(&f.c.colorTarget(1))->text(QAccessible::Name),
             QStringLiteral("Фон – цвят на фона на редовете: светлосиво"));
    // Once the focus has gone, the red button says its contrast again, as its tooltip does.
    QVERIFY(
        button->text(QAccessible::Description).startsWith(QStringLiteral("червено – контраст")));
}

void TestAccessibility::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x40, 0x00) << QColor(0x80, 0x40, 0x00) << 1.0;
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 3.998;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.592;
    QTest::newRow("light grey on white") << QColor(0xE0, 0xE0, 0xE0) << QColor(Qt::white) << 1.320;
    QTest::newRow("yellow on white") << QColor(Qt::yellow) << QColor(Qt::white) << 1.074;
}

void TestAccessibility::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(::contrastRatio(a, b) - ratio) < 0.001,
             qPrintable(QString::number(::contrastRatio(a, b))));
}

void TestAccessibility::paletteToolTipGivesTheContrast()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    ColorButton &grey = f.c.paletteButton(35);
    const auto shownToolTip = [&grey] {
        QHelpEvent help(QEvent::ToolTip, grey.rect().center(),
                        grey.mapToGlobal(grey.rect().center()));
        QCoreApplication::sendEvent(&grey, &help);
        return QToolTip::text();
    };
    // The list starts black on white; light grey is chosen for the text.
    QCOMPARE(shownToolTip(),
             QStringLiteral("светлосиво – контраст 1,3:1 с фона (за четене е нужен поне 4,5:1)"));
    QTest::mouseClick(&f.c.colorTarget(1), Qt::LeftButton);
    QCOMPARE(
        shownToolTip(),
        QStringLiteral("светлосиво – контраст 15,9:1 с текста (за четене е нужен поне 4,5:1)"));
    QTest::mouseClick(&f.c.colorTarget(0), Qt::LeftButton);
    QTest::mouseClick(&f.c.paletteButton(0),
                      Qt::LeftButton); // text black: no change, still on white
    QTest::mouseClick(&f.c.colorTarget(1), Qt::LeftButton);
    QTest::mouseClick(&f.c.paletteButton(14), Qt::LeftButton); // yellow background
    QTest::mouseClick(&f.c.colorTarget(0), Qt::LeftButton);
    QCOMPARE(shownToolTip(),
             QStringLiteral("светлосиво – контраст 1,2:1 с фона (за четене е нужен поне 4,5:1)"));
    QCOMPARE(grey.toolTip(), QStringLiteral("светлосиво"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
