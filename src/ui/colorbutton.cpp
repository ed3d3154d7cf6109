/*
 * Paints a flat button in its own colour and works out its tooltip on demand when a source is set.
 */
#include "colorbutton.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

ColorButton::ColorButton(QWidget *parent) : Control<QAbstractButton>(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Sets the fields directly, so no colorsChanged() runs during construction.
    initColors(ButtonTextColor, 0);
}

ColorButton *ColorButton::createCopy(const ColorButton &original)
{
    // The original's parent owns the copy.
    auto *copy = new ColorButton(original.parentWidget());
    copy->setFont(original.font());
    copy->setPlace(original.place());
    copy->setBackColor(original.backColor());
    // An explicit hide keeps the copy out of sight even when its parent is shown later.
    copy->hide();
    return copy;
}

void ColorButton::setToolTipSource(std::function<QString()> source)
{
    toolTip_ = std::move(source);
}

bool ColorButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip_) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), currentToolTip(), this);
        return true;
    }
    return Control<QAbstractButton>::event(event);
}

QSize ColorButton::sizeHint() const
{
    return place().toPixels().size();
}

void ColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill = screenColor(backColor());
    painter.fillRect(rect(), fill);
    // A thin edge in the colour's own darker shade, so neighbours stay apart without hiding it.
    painter.setPen(fill.lightness() < 64 ? QColor(Qt::gray) : fill.darker(150));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height; the -1 keeps the
    // right and bottom edges inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus() || isDown()) {
        // White dots on dark fills and black on light ones keep the focus mark visible.
        painter.setPen(QPen(fill.lightness() < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}
