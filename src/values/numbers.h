#pragma once

#include <QStringView>

#include <cstdint>

// The leading decimal number of a text: blanks before it are skipped, then an optional sign,
// digits with an optional fraction and exponent. "375" gives 375, "12abc" 12, " 7" 7, "-3" -3;
// a text with no leading number gives 0.
double leadingNumber(QStringView text);

// The nearest integer, ties to even: 0.5 gives 0, 1.5 gives 2, -2.5 gives -2.
double roundHalfEven(double value);

// Rounded ties to even and checked: a value outside the type's range throws std::overflow_error
// rather than wrapping or leaving the result undefined.
std::int16_t toInt16(double value);
std::int32_t toInt32(double value);
