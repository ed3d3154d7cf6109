#include "numbers.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Index just past a run of digits starting at position.
qsizetype skipDigits(QStringView text, qsizetype position)
{
    while (position < text.size() && isDigit(text[position]))
        ++position;
    return position;
}

template <typename Int>
Int toCheckedInteger(double value, const char *typeName)
{
    const double rounded = roundHalfEven(value);
    if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max()))
        // Qt writes the number: the standard library's to_string(double) would bring in an
        // unchecked vsnprintf, which the hardened build cannot fortify.
        throw std::overflow_error(QByteArray::number(value, 'g', 17).toStdString()
                                  + " does not fit in " + typeName);
    return static_cast<Int>(rounded);
}

} // namespace

double leadingNumber(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t'))
        ++start;

    qsizetype end = start;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    const qsizetype integerStart = end;
    end = skipDigits(text, end);
    bool hasDigits = end > integerStart;
    if (end < text.size() && text[end] == u'.') {
        const qsizetype fractionEnd = skipDigits(text, end + 1);
        hasDigits = hasDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!hasDigits)
        return 0;

    // An exponent counts only when digits follow it: "2e" is 2, "2e3" is 2000.
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        const qsizetype exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    // The C locale, so a learner's regional settings never change what a list item means.
    return QLocale::c().toDouble(text.mid(start, end - start));
}

double roundHalfEven(double value)
{
    // nearbyint follows the rounding mode, to-nearest-even by default; nothing here changes it.
    return std::nearbyint(value);
}

std::int16_t toInt16(double value)
{
    return toCheckedInteger<std::int16_t>(value, "a 16-bit integer");
}

std::int32_t toInt32(double value)
{
    return toCheckedInteger<std::int32_t>(value, "a 32-bit integer");
}
