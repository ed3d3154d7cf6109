#pragma once

#include "controlarray.h"

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

// A grid of cells as one stop of the keyboard, for those who cannot use the mouse: Tab reaches
// the grid at the cell last visited; the arrows move to the neighbouring cell as drawn, Home and
// End to the first and the last of its row, Ctrl+Home and Ctrl+End to the first and the last
// cell; Space or Enter on a cell presses it. The cells fill the grid column by column, `rows`
// to a column, so a row of cells is a grid of one row. The mouse meets the cells as before, and
// a cell that takes the focus some other way (a click, a screen reader) becomes the grid's stop.
class KeyboardGrid : public QObject
{
public:
    using Press = std::function<void(std::int16_t)>;

    KeyboardGrid(std::vector<QWidget *> cells, int rows, Press press, QObject *parent);

    template <typename Control>
    static std::vector<QWidget *> cellsOf(const ControlArray<Control> &cells)
    {
        std::vector<QWidget *> widgets;
        for (std::int16_t i = 0; i < cells.count(); ++i)
            widgets.push_back(&cells(i));
        return widgets;
    }

    // The grid's one stop stands where its first cell stood in the window's Tab order, or after
    // every other stop.
    void placeWithFirst();
    void placeLast();

    std::int16_t current() const { return current_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::int16_t count() const { return static_cast<std::int16_t>(cells_.size()); }
    QWidget &cell(std::int16_t i) const { return *cells_[static_cast<std::size_t>(i)]; }
    void chainAfter(QWidget *previous);
    void makeStop(std::int16_t index);
    void moveTo(std::int16_t index);
    int target(int key, bool wholeGrid) const;

    std::vector<QWidget *> cells_;
    int rows_;
    Press press_;
    Qt::FocusPolicy onStop_;
    Qt::FocusPolicy offStop_;
    std::int16_t current_ = 0;
};
