#include "controlarray.h"
#include "listbox.h"
#include "optionbutton.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The control layer alone: arrays that check every index, and lists and options whose
// selection from code raises the click inside the call, as a user's does.
class TestUi : public QObject
{
    Q_OBJECT

private slots:
    void controlArrayChecksEveryIndex();
    void selectionFromCodeRaisesTheClickAtOnce();
    void aRemovedItemTakesTheSelectionWithIt_data();
    void aRemovedItemTakesTheSelectionWithIt();
};

void TestUi::controlArrayChecksEveryIndex()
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

void TestUi::selectionFromCodeRaisesTheClickAtOnce()
{
    QWidget form;
    ListBox list(&form);
    for (const char *item : {"100", "200", "300"})
        list.appendItem(QString::fromLatin1(item));
    int seenInside = -2;
    QObject::connect(&list, &ListBox::chosen, &list, [&] { seenInside = list.selectedIndex(); });
    QSignalSpy chosen(&list, &ListBox::chosen);
    list.setSelectedIndex(2);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(seenInside, 2);
    // The same position again is chosen again, as a click on it would be.
    list.setSelectedIndex(2);
    QCOMPARE(chosen.count(), 2);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.setSelectedIndex(3));
    QCOMPARE(list.selectedIndex(), 2);

    OptionButton first(&form);
    OptionButton second(&form);
    QSignalSpy clicked(&second, &OptionButton::clicked);
    first.select();
    second.select();
    QCOMPARE(clicked.count(), 1);
    QVERIFY(second.isSelected() && !first.isSelected());
}

void TestUi::aRemovedItemTakesTheSelectionWithIt_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("the selected item") << 0 << 0 << -1;
    QTest::newRow("another item") << 2 << 0 << 1;
    QTest::newRow("nothing selected") << -1 << 0 << -1;
}

void TestUi::aRemovedItemTakesTheSelectionWithIt()
{
    QFETCH(int, selected);
    QFETCH(int, removed);
    QFETCH(int, selectedAfter);
    QWidget form;
    ListBox list(&form);
    for (const char *item : {"A", "B", "C"})
        list.appendItem(QString::fromLatin1(item));
    if (selected >= 0)
        list.setSelectedIndex(selected);
    QSignalSpy chosen(&list, &ListBox::chosen);
    list.removeItem(removed);
    QCOMPARE(list.selectedIndex(), selectedAfter);
    // Removing raises no click: nobody chose anything.
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(list.itemCount(), 2);
}

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
