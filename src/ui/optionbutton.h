#pragma once

#include "values/encodedcolor.h"
#include "twipplaced.h"

#include <QRadioButton>

// One of a group of choices: the option buttons that share a container form a group with one
// selected. Selecting one from code raises clicked() at once, as a user's click does.
class OptionButton : public TwipPlaced<QRadioButton>
{
    Q_OBJECT

public:
    explicit OptionButton(QWidget *parent);

    bool isSelected() const { return isChecked(); }
    void select();

    EncodedColor backColor() const { return backColor_; }
    void setBackColor(EncodedColor color);

private:
    EncodedColor backColor_ = WindowColor;
};
