#pragma once

#include "control.h"

#include <QAbstractButton>

#include <functional>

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

    // The tooltip as it reads at the moment it is shown, worked out then.
    void setToolTipSource(std::function<QString()> source);
    QString currentToolTip() const { return toolTip_ ? toolTip_() : toolTip(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QString()> toolTip_;
};
