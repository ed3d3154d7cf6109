/*
 * Drives a row of 26 letters: a timer tick or a click picks a cell, and both paths meet in
 * ToggleLetter. That flips the cell's colour, advances its counter, refreshes the frame's caption
 * and adds the row to the list. VisibleCount moves by one per toggle and is not recounted, so Load
 * must run first to set it to 26.
 */
#include "letterboard.h"

#include "numbers.h"
#include "randomsource.h"

namespace {

constexpr int LettersInRow = 26;

// A counter runs 1, 2, … 100 and then starts again at 1.
QString nextCount(const QString &counter)
{
    const std::int32_t n = toInt32(leadingNumber(counter));
    std::int32_t c = n % 100 + 1;
    // A negative remainder ends up here: -5 gives -4, which becomes 1.
    if (c <= 1)
        c = 1;
    return QString::number(c);
}

} // namespace

bool isShown(const Label &cell)
{
    return cell.foreColor() != cell.backColor();
}

LetterBoard::LetterBoard(const BoardControls &controls, RandomSource &random)
    : c_(controls),
      random_(random)
{}

void LetterBoard::Load()
{
    for (std::int16_t i = 0; i < LettersInRow; ++i) {
        c_.letterCells(i).setCaption(QString(QChar(65 + i)));
        c_.counterCells(i).setCaption(QStringLiteral("0"));
    }
    VisibleCount = LettersInRow;
    showVisibleCount();
}

void LetterBoard::ToggleLetter()
{
    const std::int16_t k = CurrentLetter;

    // An index outside the array throws here, before a colour, count or line has changed.
    Label &cell = c_.letterCells(k);
    if (isShown(cell)) {
        cell.setForeColor(cell.backColor());
        --VisibleCount;
    } else {
        cell.setForeColor(ButtonTextColor);
        ++VisibleCount;
    }

    Label &counter = c_.counterCells(k);
    counter.setCaption(nextCount(counter.caption()));

    showVisibleCount();

    QString line;
    line.reserve(LettersInRow);
    for (std::int16_t i = 0; i < LettersInRow; ++i) {
        const Label &letter = c_.letterCells(i);
        // A hidden letter leaves a blank, so each letter keeps its column from line to line.
        line += isShown(letter) ? letter.caption() : QStringLiteral(" ");
    }
    // A full list drops its oldest line as the newest comes in.
    if (c_.lineList.itemCount() > HistoryLines - 1)
        c_.lineList.scrollUp(line);
    else
        c_.lineList.appendItem(line);
}

void LetterBoard::showVisibleCount()
{
    c_.letterRowFrame.setCaption(QStringLiteral("Видими: ") + QString::number(VisibleCount));
}

void LetterBoard::setCellWidth(float twips)
{
    for (std::int16_t i = 0; i < LettersInRow; ++i) {
        c_.letterCells(i).setWidthTwips(twips);
        c_.counterCells(i).setWidthTwips(twips);
    }
    // Places are reckoned from the first cell, read back after its width is set: with x0 at 120
    // and w at 300, cell 2 goes to 720.
    const double x0 = c_.letterCells(0).leftTwips();
    const double w = c_.letterCells(0).widthTwips();
    for (std::int16_t j = 1; j < LettersInRow; ++j) {
        c_.letterCells(j).setLeftTwips(x0 + j * w);
        c_.counterCells(j).setLeftTwips(x0 + j * w);
    }
}

void LetterBoard::Timer1_Timer()
{
    const float r = random_.next();
    // Single precision, as the draw itself: r * 1000 may round up to 1000, which gives 12.
    const float scaled = r * 1000.0f;
    // The remainder folds the draw onto the row: 530 leaves 10, the letter K.
    CurrentLetter = static_cast<std::int16_t>(toInt16(scaled) % LettersInRow);
    ToggleLetter();
}

void LetterBoard::Label2_Click(std::int16_t Index)
{
    CurrentLetter = Index;
    ToggleLetter();
}
