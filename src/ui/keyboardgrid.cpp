#include "keyboardgrid.h"

#include <QKeyEvent>

KeyboardGrid::KeyboardGrid(std::vector<QWidget *> cells, int rows, Press press, QObject *parent)
    : QObject(parent),
      cells_(std::move(cells)),
      rows_(rows),
      press_(std::move(press)),
      // A cell keeps the way it took the focus before (a button still takes it from a click);
      // only Tab is left to the one cell that is the stop.
      onStop_(static_cast<Qt::FocusPolicy>(cells_.front()->focusPolicy() | Qt::TabFocus)),
      offStop_(static_cast<Qt::FocusPolicy>(cells_.front()->focusPolicy() & ~Qt::TabFocus))
{
    for (QWidget *each : cells_)
        each->installEventFilter(this);
    makeStop(0);
}

void KeyboardGrid::placeWithFirst()
{
    chainAfter(nullptr);
}

void KeyboardGrid::placeLast()
{
    // The window's chain of widgets runs round; the last that Tab stops on comes before it.
    QWidget *window = cell(0).window();
    QWidget *previous = window->previousInFocusChain();
    while (previous != window && !(previous->focusPolicy() & Qt::TabFocus))
        previous = previous->previousInFocusChain();
    chainAfter(previous);
}

void KeyboardGrid::chainAfter(QWidget *previous)
{
    // Qt orders only widgets that take the focus, so every cell takes it while the grid is placed.
    for (QWidget *each : cells_)
        each->setFocusPolicy(onStop_);
    if (previous != nullptr)
        QWidget::setTabOrder(previous, &cell(0));
    for (std::int16_t i = 1; i < count(); ++i)
        QWidget::setTabOrder(&cell(static_cast<std::int16_t>(i - 1)), &cell(i));
    makeStop(current_);
}

void KeyboardGrid::makeStop(std::int16_t index)
{
    for (std::int16_t i = 0; i < count(); ++i)
        cell(i).setFocusPolicy(i == index ? onStop_ : offStop_);
    current_ = index;
}

void KeyboardGrid::moveTo(std::int16_t index)
{
    if (index == current_)
        return;
    makeStop(index);
    cell(index).setFocus(Qt::OtherFocusReason);
}

int KeyboardGrid::target(int key, bool wholeGrid) const
{
    const int last = count() - 1;
    const int row = current_ % rows_;
    const int lastInRow = row + (last - row) / rows_ * rows_;
    switch (key) {
    case Qt::Key_Left:
        return current_ - rows_ >= 0 ? current_ - rows_ : current_;
    case Qt::Key_Right:
        return current_ + rows_ <= last ? current_ + rows_ : current_;
    case Qt::Key_Up:
        return row > 0 ? current_ - 1 : current_;
    case Qt::Key_Down:
        return row + 1 < rows_ && current_ < last ? current_ + 1 : current_;
    case Qt::Key_Home:
        return wholeGrid ? 0 : row;
    case Qt::Key_End:
        return wholeGrid ? last : lastInRow;
    default:
        return -1;
    }
}

bool KeyboardGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched != &cell(current_)) {
        for (std::int16_t i = 0; i < count(); ++i)
            if (watched == &cell(i))
                makeStop(i);
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress || watched != &cell(current_))
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    if (modifiers != Qt::NoModifier && !control)
        return false;
    const bool press =
        key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (press) {
        if (control)
            return false;
        // A key held down presses once.
        if (!key->isAutoRepeat())
            press_(current_);
        return true;
    }
    const bool upOrDown = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
    const bool homeOrEnd = key->key() == Qt::Key_Home || key->key() == Qt::Key_End;
    // A grid of one row leaves Up and Down to whoever holds it; Ctrl goes only with Home and End.
    if ((upOrDown && rows_ == 1) || (control && !homeOrEnd))
        return false;
    const int next = target(key->key(), control);
    if (next < 0)
        return false;
    moveTo(static_cast<std::int16_t>(next));
    return true;
}
