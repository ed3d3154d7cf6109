#include "optionbutton.h"

OptionButton::OptionButton(QWidget *parent) : Control<QRadioButton>(parent)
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

void OptionButton::colorsChanged()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, screenColor(backColor()));
    setPalette(colors);
}
