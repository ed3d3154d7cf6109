#include "support/formfixture.h"

#include "contrast.h"

#include <QAccessible>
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
        {&c.Label1(0), QAccessible::StaticText,
         QStringLiteral("Информационни технологии - гледост на текст")},
        {&c.Label1(1), QAccessible::StaticText, QStringLiteral("Раз.  Вис.  Време")},
        {&c.Frame1, QAccessible::Grouping, QStringLiteral("Видими: 26")},
        {&c.Frame2, QAccessible::Grouping,
         QStringLiteral("Цветове: палитра за цвета на текста или на фона")},
        {&c.Frame3, QAccessible::Grouping, QStringLiteral("Начертание на шрифта")},
        {&c.List1, QAccessible::List, QStringLiteral("Последните осем реда")},
        {&c.List2(3), QAccessible::List,
         QStringLiteral("Раз.: разредка, ширина на клетките на буквите в туипове")},
        {&c.List2(1), QAccessible::List,
         QStringLiteral("Вис.: височина на шрифта на редовете в пунктове")},
        {&c.List2(0), QAccessible::List,
         QStringLiteral("Време: интервал между промените в милисекунди")},
        {&c.Text1(0), QAccessible::EditableText, QStringLiteral("Текст за типографията")},
        {&c.Option1(0), QAccessible::RadioButton, QStringLiteral("Текст – цвят на редовете")},
        {&c.Option1(1), QAccessible::RadioButton, QStringLiteral("Фон – цвят на фона на редовете")},
        {&c.Option2(0), QAccessible::RadioButton, QStringLiteral("R – нормален")},
        {&c.Option2(1), QAccessible::RadioButton, QStringLiteral("B – получер")},
        {&c.Option2(4), QAccessible::RadioButton, QStringLiteral("BU – получер и подчертан")},
        {&c.Option2(5), QAccessible::RadioButton, QStringLiteral("IU – подчертан курсив")},
        {&c.Option2(6), QAccessible::RadioButton, QStringLiteral("BI – получер курсив")},
        {&c.Command1(0), QAccessible::Button, QStringLiteral("черно")},
        {&c.Command1(2), QAccessible::Button, QStringLiteral("червено")},
        {&c.Command1(23), QAccessible::Button, QStringLiteral("много тъмнозелено")},
        {&c.Command1(35), QAccessible::Button, QStringLiteral("светлосиво")},
    };
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (std::int16_t i = 0; i < 26; ++i) {
        expected.append(
            {&c.Label2(i), QAccessible::StaticText, letters[i] + QStringLiteral(", видима")});
        expected.append({&c.Label3(i), QAccessible::StaticText,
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
    QVERIFY(!found.contains(&c.List2(2)));
    QVERIFY(found.value(&c.Text1(0))->state().readOnly);
    QVERIFY(found.value(&c.Option1(0))->state().checked);
}

void TestAccessibility::toggleKeepsNamesInStep()
{
    FormFixture f;
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(&f.c.Label2(3));
    QAccessibleInterface *counter = QAccessible::queryAccessibleInterface(&f.c.Label3(3));
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&f.c.Frame1);

    f.board.Label2_Click(3);

    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("D, скрита"));
    QCOMPARE(counter->text(QAccessible::Name), QStringLiteral("Брояч на D: 1"));
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Видими: 25"));

    f.random.draws = {0.003f};
    f.board.Timer1_Timer();
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("D, видима"));
    QCOMPARE(counter->text(QAccessible::Name), QStringLiteral("Брояч на D: 2"));
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Видими: 26"));
}

void TestAccessibility::namesStartWithTheCaption()
{
    FormFixture f;
    for (const ControlArray<OptionButton> *options : {&f.c.Option1, &f.c.Option2}) {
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
    QAccessibleInterface *red = QAccessible::queryAccessibleInterface(&f.c.Command1(2));
    QVERIFY(
        red->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(red->text(QAccessible::Description),
             QStringLiteral("червено – контраст 4,0:1 с фона (за четене е нужен поне 4,5:1)"));
    red->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.c.List1.foreColor(), EncodedColor(0x0000FF));

    QAccessibleInterface *letter = QAccessible::queryAccessibleInterface(&f.c.Label2(0));
    letter->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(letter->text(QAccessible::Name), QStringLiteral("A, скрита"));
    QCOMPARE(f.c.List1.itemCount(), 1);
    // A counter answers no clicks, so it offers no press either.
    QAccessibleInterface *counter = QAccessible::queryAccessibleInterface(&f.c.Label3(0));
    QVERIFY(!counter->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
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
    ColorButton &grey = f.c.Command1(35);
    const auto shownToolTip = [&grey] {
        QHelpEvent help(QEvent::ToolTip, grey.rect().center(),
                        grey.mapToGlobal(grey.rect().center()));
        QCoreApplication::sendEvent(&grey, &help);
        return QToolTip::text();
    };
    // The list starts black on white; light grey is chosen for the text.
    QCOMPARE(shownToolTip(),
             QStringLiteral("светлосиво – контраст 1,3:1 с фона (за четене е нужен поне 4,5:1)"));
    QTest::mouseClick(&f.c.Option1(1), Qt::LeftButton);
    QCOMPARE(
        shownToolTip(),
        QStringLiteral("светлосиво – контраст 15,9:1 с текста (за четене е нужен поне 4,5:1)"));
    QTest::mouseClick(&f.c.Option1(0), Qt::LeftButton);
    QTest::mouseClick(&f.c.Command1(0), Qt::LeftButton); // text black: no change, still on white
    QTest::mouseClick(&f.c.Option1(1), Qt::LeftButton);
    QTest::mouseClick(&f.c.Command1(14), Qt::LeftButton); // yellow background
    QTest::mouseClick(&f.c.Option1(0), Qt::LeftButton);
    QCOMPARE(shownToolTip(),
             QStringLiteral("светлосиво – контраст 1,2:1 с фона (за четене е нужен поне 4,5:1)"));
    QCOMPARE(grey.toolTip(), QStringLiteral("светлосиво"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
