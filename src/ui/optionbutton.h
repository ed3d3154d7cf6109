#pragma once

#include "control.h"

#include <QRadioButton>

// One of a group of choices: the option buttons that share a container form a group with one
// selected. Selecting one from code raises clicked() at once, as a user's click does.
class OptionButton : public Control<QRadioButton>
{
    Q_OBJECT

public:
    explicit OptionButton(QWidget *parent);

    bool isSelected() const { return isChecked(); }
    void select();

protected:
    void colorsChanged() override;
};
