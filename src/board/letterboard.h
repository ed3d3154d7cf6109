#pragma once

#include "controlarray.h"
#include "frame.h"
#include "label.h"
#include "listbox.h"

#include <QString>

#include <cstdint>

class RandomSource;

// The list keeps the newest eight lines of the row.
inline constexpr int HistoryLines = 8;

// A letter is hidden exactly when it is painted in its cell's own background colour.
bool isShown(const Label &cell);

// Just the controls the board may change.
struct BoardControls
{
    const ControlArray<Label> &letterCells;
    const ControlArray<Label> &counterCells; // one under each letter
    Frame &letterRowFrame;                   // its caption counts the letters shown
    ListBox &lineList;                       // the newest lines of the row
};

// The letter row: a tick or a click hides or shows one letter, counts it, and adds the row as
// it now reads to the list. Everything it knows it reads back from the controls.
class LetterBoard
{
public:
    LetterBoard(const BoardControls &controls, RandomSource &random);

    // The row as the window opens: the letters A to Z in their cells, every counter at 0, all
    // 26 shown and the frame's caption saying so.
    void Load();

    void Timer1_Timer();
    void Label2_Click(std::int16_t Index);

    // Writes "Видими: " and VisibleCount into the caption of the frame around the row.
    void showVisibleCount();
    // Makes every letter and counter cell `twips` wide and lays the row edge to edge from
    // where the first cell stands.
    void setCellWidth(float twips);

    std::int16_t currentLetter() const { return CurrentLetter; }
    std::int16_t visibleCount() const { return VisibleCount; }

private:
    void ToggleLetter();

    std::int16_t CurrentLetter = 0; // the cell the next toggle acts on
    std::int16_t VisibleCount = 0;  // how many cells show their letter

    BoardControls c_;
    RandomSource &random_;
};
