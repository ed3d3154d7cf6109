// A source of the presentation room that reaches for the letter board. The presentation knows
// the control layer and not the board, so where only the presentation is linked this must not
// build.
#include "letterboard.h"
#include "settinglists.h"

void presentationTogglesALetter(LetterBoard &board)
{
    board.Label2_Click(0);
}
