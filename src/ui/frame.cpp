#include "frame.h"

#include "readerpace.h"

#include <QAccessible>
#include <QPainter>

namespace {
// The caption starts this far in from the frame's left edge.
constexpr int CaptionIndent = 8;
constexpr int CaptionPadding = 2;
} // namespace

Frame::Frame(QWidget *parent) : Control<QWidget>(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Frame::setCaption(const QString &caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    update(captionStrip());
    // The caption is the frame's accessible name: a screen reader hears the new count.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    tellReader(changed);
}

void Frame::setBorder(bool bordered)
{
    bordered_ = bordered;
    update();
}

QRect Frame::captionStrip() const
{
    return QRect(0, 0, width(), fontMetrics().height());
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor back = screenColor(backColor());
    painter.fillRect(rect(), back);
    if (!bordered_)
        return;

    // An etched line: a dark one with a light one just inside it.
    const int lineY = fontMetrics().height() / 2;
    const QRect border = rect().adjusted(0, lineY, -1, -1);
    painter.setPen(back.darker(160));
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    painter.setPen(back.lighter(130));
    painter.drawRect(border.adjusted(1, 1, 0, 0));

    if (caption_.isEmpty())
        return;
    const int textWidth = fontMetrics().horizontalAdvance(caption_);
    const QRect textRect(CaptionIndent, 0, textWidth + 2 * CaptionPadding, fontMetrics().height());
    painter.fillRect(textRect, back);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignCenter, caption_);
}
