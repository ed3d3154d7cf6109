// A source of the presentation room that reaches for the letter board by a path from the
// root, as a checkout in /work/gledost would find it. The compiler would find the header that
// way in that checkout alone, without the board linked, so the include check must name it.
#include "/work/gledost/src/board/letterboard.h"
#include "settinglists.h"

void presentationTogglesALetter(LetterBoard &board)
{
    board.Label2_Click(0);
}
