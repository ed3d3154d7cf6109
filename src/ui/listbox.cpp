#include "listbox.h"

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
    announceRow(QAccessible::ObjectCreated, count() - 1);
}

// A reader that follows the list hears each line that comes and goes, once.
void ListBox::announceRow(QAccessible::Event change, int position)
{
    QAccessibleEvent event(this, change);
    event.setChild(position);
    QAccessible::updateAccessibility(&event);
}

void ListBox::checkItemExists(int position) const
{
    if (position < 0 || position >= count())
        throw std::out_of_range("list item " + std::to_string(position) + " does not exist");
}

void ListBox::removeItem(int position)
{
    checkItemExists(position);
    const QScopedValueRollback guard(editingItems_, true);
    // A selected or current item that leaves takes the selection with it: nothing is selected
    // then. Qt's list would select the next item instead. Whatever the selection does as the
    // rows move up, nobody chose anything, so no choice is raised.
    const QModelIndex leaving = model()->index(position, 0);
    const QScopedValueRollback quiet(selectingFromCode_, true);
    if (currentIndex() == leaving)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    if (selectionModel()->isSelected(leaving))
        clearSelection();
    announceRow(QAccessible::ObjectDestroyed, position);
    delete takeItem(position);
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
void ListBox::focusInEvent(QFocusEvent *event)
{
    const int selected = selectedIndex();
    if (selected >= 0)
        selectionModel()->setCurrentIndex(model()->index(selected, 0),
                                          QItemSelectionModel::NoUpdate);
    QListWidget::focusInEvent(event);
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
        QAbstractItemView::currentChanged(current,
                                          previous); // NOLINT(bugprone-parent-virtual-call)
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
