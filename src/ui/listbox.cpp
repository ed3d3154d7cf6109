#include "listbox.h"

#include "readerpace.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// Each row is as tall as its font's line, whatever padding the platform's style would add:
// Windows' style pads rows so that the designed lists would need scroll bars.
class FontLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(option.fontMetrics.lineSpacing());
        return size;
    }
};

} // namespace

ListBox::ListBox(QWidget *parent) : Control<QListWidget>(parent)
{
    setItemDelegate(new FontLineDelegate(this));
    initColors(WindowTextColor, WindowColor);
    // Every item is one line of the same font, so Qt can lay them out without measuring each.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A line too long for the list is cut at its edge, never shortened with an ellipsis that
    // the line does not hold.
    setTextElideMode(Qt::ElideNone);
    // Only a selection is a choice: when the list takes the keyboard focus Qt makes a row
    // current without selecting it, and that must apply nothing.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectingFromCode_ && selectedIndex() >= 0)
            emit chosen();
    });
}

void ListBox::appendItem(const QString &text)
{
    const QScopedValueRollback guard(editingItems_, true);
    addItem(text);
    setItemText(count() - 1, text);
    announceRow(QAccessible::ObjectCreated, count() - 1);
}

void ListBox::setItemText(int position, const QString &text)
{
    QListWidgetItem *row = item(position);
    row->setText(text);
    if (spokenItem_)
        row->setData(Qt::AccessibleTextRole, spokenItem_(text));
}

void ListBox::setSpokenItemSource(std::function<QString(const QString &)> source)
{
    spokenItem_ = std::move(source);
    for (int i = 0; i < count(); ++i)
        setItemText(i, item(i)->text());
}

void ListBox::setValueInForceSource(std::function<QString()> source)
{
    valueInForce_ = std::move(source);
}

int ListBox::rowSaidOnEntry() const
{
    const int selected = selectedIndex();
    if (selected >= 0 || !valueInForce_)
        return selected;
    const QList<QListWidgetItem *> found = findItems(valueInForce_(), Qt::MatchExactly);
    return found.isEmpty() ? -1 : row(found.first());
}

// A reader that follows the list hears each line that comes and goes, once.
void ListBox::announceRow(QAccessible::Event change, int position)
{
    QAccessibleEvent event(this, change);
    event.setChild(position);
    tellReader(event);
}

void ListBox::checkItemExists(int position) const
{
    if (position < 0 || position >= count())
        throw std::out_of_range("list item " + std::to_string(position) + " does not exist");
}

void ListBox::scrollUp(const QString &text)
{
    checkItemExists(0);
    const QScopedValueRollback guard(editingItems_, true);
    const QScopedValueRollback quiet(selectingFromCode_, true);
    const int selected = selectedIndex();
    const int current = currentRow();
    for (int i = 0; i + 1 < count(); ++i)
        setItemText(i, item(i + 1)->text());
    setItemText(count() - 1, text);

    if (selected == 0)
        clearSelection();
    else if (selected > 0)
        selectionModel()->select(model()->index(selected - 1, 0),
                                 QItemSelectionModel::ClearAndSelect);
    if (current > 0) {
        // The reader's line is still there, a row higher: the place moves with it, unspoken.
        selectionModel()->setCurrentIndex(model()->index(current - 1, 0),
                                          QItemSelectionModel::NoUpdate);
    } else if (current == 0 && hasFocus()) {
        // The reader's line has gone; the one that takes its place is said.
        announceRow(QAccessible::Focus, 0);
    }
}

int ListBox::selectedIndex() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

QString ListBox::itemText(int position) const
{
    checkItemExists(position);
    return item(position)->text();
}

void ListBox::setSelectedIndex(int position)
{
    if (position < -1 || position >= count())
        throw std::out_of_range("list item " + std::to_string(position) + " cannot be selected");
    {
        const QScopedValueRollback guard(selectingFromCode_, true);
        const QModelIndex index = model()->index(position, 0);
        if (position < 0)
            clearSelection();
        else
            selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        if (hasFocus())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        if (index.isValid())
            scrollTo(index);
    }
    emit chosen();
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    if (newestLast_ && currentRow() < 0 && count() > 0
        && (event->key() == Qt::Key_Down || event->key() == Qt::Key_End)) {
        setCurrentRow(count() - 1);
        return;
    }
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // With nothing selected, a key that would move to the row already current (Home on the
    // first row, Up at the top) selects that row, as moving to any other row does.
    static const int movingKeys[] = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                     Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    if (before >= 0 && currentRow() == before && selectedIndex() < 0
        && std::find(std::begin(movingKeys), std::end(movingKeys), event->key())
               != std::end(movingKeys))
        setCurrentRow(before);
}

// Only the list that holds the keyboard focus has a current row, the one a reader is told has
// the focus: the selected row if there is one. Qt would keep a current row in every list and
// report each as focused.
//
// A list that holds a choice says it once the reader has named the list: the chosen row, or
// with nothing chosen the row of the value in force, is reported as focused after the list
// itself, and nothing is chosen anew. A list whose newest item is last has no current row on
// entry, so that the first Down goes to the newest.
void ListBox::focusInEvent(QFocusEvent *event)
{
    const int said = rowSaidOnEntry();
    if (said >= 0) {
        const QScopedValueRollback quiet(editingItems_, true);
        selectionModel()->setCurrentIndex(model()->index(said, 0), QItemSelectionModel::NoUpdate);
    }
    {
        const QScopedValueRollback quiet(editingItems_, newestLast_ || said >= 0);
        QListWidget::focusInEvent(event);
        if (newestLast_ && said < 0)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (said >= 0) {
        // After the window system's own report of the list's focus, which follows this event.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (hasFocus() && currentRow() >= 0)
                    announceRow(QAccessible::Focus, currentRow());
            },
            Qt::QueuedConnection);
    }
}

void ListBox::focusOutEvent(QFocusEvent *event)
{
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    QListWidget::focusOutEvent(event);
}

void ListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // A line added or dropped moves the current row with it; that is no move of the focus, so
    // QListView's own handler, which reports one, is passed over.
    if (editingItems_)
        // NOLINTNEXTLINE(bugprone-parent-virtual-call)
        QAbstractItemView::currentChanged(current, previous);
    else
        QListWidget::currentChanged(current, previous);
}

// A user's choice selects an item and never leaves the list without one: Ctrl with a click or
// with Space, which would take the selection off the chosen item in Qt's list, chooses the item
// as a plain click does.
QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index,
                                                              const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (!(flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return flags;
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void ListBox::setFontSize(double points)
{
    QFont changed = font();
    changed.setPointSizeF(points);
    setFont(changed);
}

void ListBox::editFont(void (QFont::*setter)(bool), bool on)
{
    QFont changed = font();
    (changed.*setter)(on);
    setFont(changed);
}

void ListBox::setFontBold(bool on)
{
    editFont(&QFont::setBold, on);
}

void ListBox::setFontItalic(bool on)
{
    editFont(&QFont::setItalic, on);
}

void ListBox::setFontUnderline(bool on)
{
    editFont(&QFont::setUnderline, on);
}

void ListBox::colorsChanged()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Text, screenColor(foreColor()));
    colors.setColor(QPalette::Base, screenColor(backColor()));
    setPalette(colors);
}
