// A source of the presentation room that reaches for the letter board by a path climbing out
// of its folder. The compiler finds the header that way, through the presentation's own folder,
// so the include check must name it.
#include "../board/letterboard.h"
#include "settinglists.h"

void presentationTogglesALetter(LetterBoard &board)
{
    board.Label2_Click(0);
}
