#include "letterboard.h"

#include "values/numbers.h"
#include "values/randomsource.h"

namespace {

constexpr int LettersInRow = 26;

// A letter is hidden exactly when it is painted in its cell's own background colour.
bool isShown(const Label &cell)
{
    return cell.foreColor() != cell.backColor();
}

// A counter runs 1, 2, … 100 and then starts again at 1.
QString nextCount(const QString &counter)
{
    const std::int32_t n = toInt32(leadingNumber(counter));
    std::int32_t c = n % 100 + 1;
    if (c <= 1)
        c = 1;
    return QString::number(c);
}

} // namespace

QString visibleCountCaption(int visibleCount)
{
    return QStringLiteral("Видими: ") + QString::number(visibleCount);
}

LetterBoard::LetterBoard(const BoardControls &controls, RandomSource &random)
    : c_(controls), random_(random)
{
}

void LetterBoard::ToggleLetter()
{
    const std::int16_t k = CurrentLetter;

    Label &cell = c_.Label2(k);
    if (isShown(cell)) {
        cell.setForeColor(cell.backColor());
        --VisibleCount;
    } else {
        cell.setForeColor(ButtonTextColor);
        ++VisibleCount;
    }

    Label &counter = c_.Label3(k);
    counter.setCaption(nextCount(counter.caption()));

    c_.Frame1.setCaption(visibleCountCaption(VisibleCount));

    if (c_.List1.itemCount() > HistoryLines - 1)
        c_.List1.removeItem(0);
    QString line;
    line.reserve(LettersInRow);
    for (std::int16_t i = 0; i < LettersInRow; ++i) {
        const Label &letter = c_.Label2(i);
        line += isShown(letter) ? letter.caption() : QStringLiteral(" ");
    }
    c_.List1.appendItem(line);

    describeCell(k);
}

void LetterBoard::describeCell(std::int16_t i)
{
    Label &letter = c_.Label2(i);
    letter.setAccessibleName(letter.caption()
                             + (isShown(letter) ? QStringLiteral(", видима") : QStringLiteral(", скрита")));
    Label &counter = c_.Label3(i);
    counter.setAccessibleName(QStringLiteral("Брояч на ") + letter.caption() + QStringLiteral(": ")
                              + counter.caption());
}

void LetterBoard::describeRow()
{
    for (std::int16_t i = 0; i < LettersInRow; ++i)
        describeCell(i);
}

void LetterBoard::Timer1_Timer()
{
    const float r = random_.next();
    // Single precision, as the draw itself: r * 1000 may round up to 1000, which gives 12.
    const float scaled = r * 1000.0f;
    CurrentLetter = static_cast<std::int16_t>(toInt16(scaled) % LettersInRow);
    ToggleLetter();
}

void LetterBoard::Label2_Click(std::int16_t Index)
{
    CurrentLetter = Index;
    ToggleLetter();
}
