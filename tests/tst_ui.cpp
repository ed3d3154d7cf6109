/*
 * Checks small controls that are built in code, some of them on a form that is never shown. Each
 * test makes its own objects, so no test leans on another's state. Signals arrive by direct
 * connection, so a QSignalSpy can be read on the line after the call that raised them. The
 * scrolling test gets its rows from the matching _data function, which Qt Test runs first.
 */
#include "controlarray.h"
#include "listbox.h"
#include "optionbutton.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The control layer alone: arrays that check every index, lists and options whose selection
// from code raises the click inside the call, as a user's does, and lists that scroll up.
class TestUi : public QObject
{
    Q_OBJECT

private slots:
    void controlArrayChecksEveryIndex();
    void selectionFromCodeRaisesTheClickAtOnce();
    void scrollingUpKeepsTheRows_data();
    void scrollingUpKeepsTheRows();
    void aReaderHearsWhatAnItemIsWorded();
};

void TestUi::controlArrayChecksEveryIndex()
{
    int a = 1;
    int b = 2;
    // The array takes pointers to elements that live elsewhere, here two locals, and a call
    // returns a reference to the element itself, as the address comparison shows. Indices start at
    // 0, so 2 is the first one past the end.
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
    // -2 cannot be mistaken for an index or for -1, which means no selection. The lambda records
    // what a slot sees during the signal, so 2 proves that the selection changes before the signal
    // goes out.
    int seenInside = -2;
    QObject::connect(&list, &ListBox::chosen, &list, [&] { seenInside = list.selectedIndex(); });
    QSignalSpy chosen(&list, &ListBox::chosen);
    list.setSelectedIndex(2);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(seenInside, 2);
    // The same position again is chosen again, as a click on it would be.
    list.setSelectedIndex(2);
    QCOMPARE(chosen.count(), 2);
    // Index 3 is one past the last of three items, and refusing it must leave the earlier
    // selection of 2 standing.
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

void TestUi::scrollingUpKeepsTheRows_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("the first row selected") << 0 << -1;
    QTest::newRow("a later row selected") << 2 << 1;
    QTest::newRow("nothing selected") << -1 << -1;
}

void TestUi::scrollingUpKeepsTheRows()
{
    QFETCH(int, selected);
    QFETCH(int, selectedAfter);
    QWidget form;
    ListBox list(&form);
    for (const char *item : {"A", "B", "C"})
        list.appendItem(QString::fromLatin1(item));
    // Keeping the pointer shows whether the row object survives: after the scroll the first row is
    // the same item with a new text.
    const QListWidgetItem *firstRow = list.item(0);
    if (selected >= 0)
        list.setSelectedIndex(selected);
    const QString selectedText = selected > 0 ? list.itemText(selected) : QString();
    // Made after the selection above, whose own signal would otherwise be counted.
    QSignalSpy chosen(&list, &ListBox::chosen);
    list.scrollUp(QStringLiteral("D"));
    QCOMPARE(list.itemCount(), 3);
    QCOMPARE(list.itemText(0), QStringLiteral("B"));
    QCOMPARE(list.itemText(2), QStringLiteral("D"));
    QCOMPARE(list.item(0), firstRow);
    // The selection moves up with its line, or leaves with it; nobody chose anything.
    QCOMPARE(list.selectedIndex(), selectedAfter);
    if (selectedAfter >= 0)
        QCOMPARE(list.itemText(selectedAfter), selectedText);
    QCOMPARE(chosen.count(), 0);
}

void TestUi::aReaderHearsWhatAnItemIsWorded()
{
    QWidget form;
    ListBox list(&form);
    list.appendItem(QStringLiteral("A C"));
    // Set after the first item exists, so rows already in the list must be worded too. After the
    // scroll the rows are "ABCD" and "XYZ", so the spoken words trade places.
    list.setSpokenItemSource([](const QString &text) {
        return text.size() == 3 ? QStringLiteral("three") : QStringLiteral("other");
    });
    list.appendItem(QStringLiteral("ABCD"));
    QCOMPARE(list.item(0)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("three"));
    QCOMPARE(list.item(1)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("other"));
    list.scrollUp(QStringLiteral("XYZ"));
    QCOMPARE(list.item(0)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("other"));
    QCOMPARE(list.item(1)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("three"));
    // What shows is the text itself.
    QCOMPARE(list.item(1)->text(), QStringLiteral("XYZ"));
}

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
