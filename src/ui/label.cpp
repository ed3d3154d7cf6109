#include "label.h"

#include "readerpace.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

Label::Label(QWidget *parent) : Control<QWidget>(parent)
{
    // The cell fills every pixel itself, so Qt need not paint the frame behind it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Label::setCaption(const QString &caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
    announceName();
}

void Label::colorsChanged()
{
    update();
    announceName();
    announceChecked();
}

void Label::setCheckedSource(std::function<bool()> source)
{
    checked_ = std::move(source);
    checkedBefore_ = isChecked();
}

void Label::announceChecked()
{
    if (!checked_ || isChecked() == checkedBefore_)
        return;
    checkedBefore_ = isChecked();
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    tellReader(event);
}

void Label::setSpokenNameSource(std::function<QString()> source)
{
    spokenName_ = std::move(source);
}

void Label::announceName()
{
    if (!spokenName_)
        return;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    tellReader(changed);
}

void Label::setCentred(bool centred)
{
    centred_ = centred;
    update();
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), screenColor(backColor()));
    painter.setPen(screenColor(foreColor()));
    const Qt::Alignment horizontal = centred_ ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.drawText(rect(), static_cast<int>(horizontal | Qt::AlignVCenter), caption_);
    // Only a cell reached by the keyboard has the focus; it shows where it is.
    if (hasFocus()) {
        painter.setPen(QPen(screenColor(ButtonTextColor), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void Label::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->setAccepted(pressed_);
}

// The second press of a double click is the double click, which a cell does not answer: a
// double click is one click and one double click, not two clicks.
void Label::mouseDoubleClickEvent(QMouseEvent *event)
{
    pressed_ = false;
    event->setAccepted(event->button() == Qt::LeftButton);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and release of the left button inside the cell.
    const bool click = pressed_ && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}
