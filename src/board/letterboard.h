#pragma once

#include "ui/controlarray.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listbox.h"

#include <QString>

#include <cstdint>

class RandomSource;

// The list keeps the newest eight lines of the row.
inline constexpr int HistoryLines = 8;

// "Видими: " and the number of visible letters, the caption of the frame around the row.
QString visibleCountCaption(int visibleCount);

// Just the controls the board may change.
struct BoardControls
{
    const ControlArray<Label> &Label2; // letter cells
    const ControlArray<Label> &Label3; // their counters
    Frame &Frame1;
    ListBox &List1;
};

// The letter row: a tick or a click hides or shows one letter, counts it, and adds the row as
// it now reads to the list. Everything it knows it reads back from the controls.
class LetterBoard
{
public:
    LetterBoard(const BoardControls &controls, RandomSource &random);

    void Timer1_Timer();
    void Label2_Click(std::int16_t Index);

    // Names every cell and counter for a screen reader from what it shows now; a toggle keeps
    // the names of the cell it changes in step.
    void describeRow();

    std::int16_t CurrentLetter = 0; // the cell the next toggle acts on
    std::int16_t VisibleCount = 0;  // how many cells show their letter

private:
    void ToggleLetter();
    void describeCell(std::int16_t i);

    BoardControls c_;
    RandomSource &random_;
};
