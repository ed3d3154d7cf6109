#pragma once

#include "control.h"

#include <QAbstractButton>

// A push button that shows exactly its colour, edge to edge, on every style: it paints a flat
// fill itself, because some styles draw gradients on buttons and some ignore palette colours.
class ColorButton : public Control<QAbstractButton>
{
    Q_OBJECT

public:
    explicit ColorButton(QWidget *parent);

    // A new button in the same container with the same place, size and colour, invisible
    // until shown.
    static ColorButton *createCopy(const ColorButton &original);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
