#include "optionbutton.h"

#include <QApplication>

OptionButton::OptionButton(QWidget *parent) : TwipPlaced<QRadioButton>(parent)
{
    // Buttons fill with the Button role by default; ours shows its own background colour.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

void OptionButton::select()
{
    setChecked(true);
    emit clicked(true);
}

void OptionButton::setBackColor(EncodedColor color)
{
    backColor_ = color;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, toScreenColor(color, QApplication::palette(this)));
    setPalette(colors);
}
