#include "label.h"

#include <QMouseEvent>
#include <QPainter>

Label::Label(QWidget *parent) : TwipPlaced<QWidget>(parent)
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
}

void Label::setForeColor(EncodedColor color)
{
    if (color == foreColor_)
        return;
    foreColor_ = color;
    update();
}

void Label::setBackColor(EncodedColor color)
{
    if (color == backColor_)
        return;
    backColor_ = color;
    update();
}

void Label::setCentred(bool centred)
{
    centred_ = centred;
    update();
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toScreenColor(backColor_, palette()));
    painter.setPen(toScreenColor(foreColor_, palette()));
    const Qt::Alignment horizontal = centred_ ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.drawText(rect(), static_cast<int>(horizontal | Qt::AlignVCenter), caption_);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and release of the left button inside the cell.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
