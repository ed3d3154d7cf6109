#pragma once

#include "controlarray.h"
#include "label.h"

#include <QObject>

// A row of cells as one stop of the keyboard, for those who cannot use the mouse: Tab reaches
// the row at the cell last visited, Left and Right move to the next cell, Home and End to the
// first and the last, and Space on a cell is a click on it. The mouse meets the cells as before:
// a click never gives a cell the focus.
class KeyboardRow : public QObject
{
public:
    KeyboardRow(const ControlArray<Label> &cells, QObject *parent);

    // Puts the row at the end of its window's Tab order, after every other stop.
    void placeLast();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveTo(std::int16_t index);

    const ControlArray<Label> cells_;
    std::int16_t current_ = 0;
};
