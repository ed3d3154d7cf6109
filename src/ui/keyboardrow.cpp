#include "keyboardrow.h"

#include <QKeyEvent>

KeyboardRow::KeyboardRow(const ControlArray<Label> &cells, QObject *parent)
    : QObject(parent),
      cells_(cells)
{
    // One cell at a time is in the Tab order: the one the row's focus is on.
    for (std::int16_t i = 0; i < cells_.count(); ++i) {
        cells_(i).setFocusPolicy(i == current_ ? Qt::TabFocus : Qt::NoFocus);
        cells_(i).installEventFilter(this);
    }
}

void KeyboardRow::placeLast()
{
    // The window's chain of widgets runs round; the last that Tab stops on comes before it.
    QWidget *window = cells_(0).window();
    QWidget *previous = window->previousInFocusChain();
    while (previous != window && !(previous->focusPolicy() & Qt::TabFocus))
        previous = previous->previousInFocusChain();
    // Qt orders only widgets that take the focus, so every cell takes it while the row is placed.
    for (std::int16_t i = 0; i < cells_.count(); ++i)
        cells_(i).setFocusPolicy(Qt::TabFocus);
    for (std::int16_t i = 0; i < cells_.count(); ++i) {
        QWidget::setTabOrder(previous, &cells_(i));
        previous = &cells_(i);
    }
    for (std::int16_t i = 0; i < cells_.count(); ++i)
        cells_(i).setFocusPolicy(i == current_ ? Qt::TabFocus : Qt::NoFocus);
}

void KeyboardRow::moveTo(std::int16_t index)
{
    if (index == current_)
        return;
    Label &next = cells_(index);
    next.setFocusPolicy(Qt::TabFocus);
    next.setFocus(Qt::OtherFocusReason);
    cells_(current_).setFocusPolicy(Qt::NoFocus);
    current_ = index;
}

bool KeyboardRow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != &cells_(current_))
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const std::int16_t last = static_cast<std::int16_t>(cells_.count() - 1);
    switch (key->key()) {
    case Qt::Key_Left:
        moveTo(static_cast<std::int16_t>(current_ > 0 ? current_ - 1 : 0));
        return true;
    case Qt::Key_Right:
        moveTo(static_cast<std::int16_t>(current_ < last ? current_ + 1 : last));
        return true;
    case Qt::Key_Home:
        moveTo(0);
        return true;
    case Qt::Key_End:
        moveTo(last);
        return true;
    case Qt::Key_Space:
        if (!key->isAutoRepeat())
            emit cells_(current_).clicked();
        return true;
    default:
        return false;
    }
}
