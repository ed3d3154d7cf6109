#include "jsontext.h"

#include <utility>

JsonText &JsonText::beginObject()
{
    return open(QLatin1Char('{'));
}

JsonText &JsonText::endObject()
{
    return close(QLatin1Char('}'));
}

JsonText &JsonText::beginArray()
{
    return open(QLatin1Char('['));
}

JsonText &JsonText::endArray()
{
    return close(QLatin1Char(']'));
}

JsonText &JsonText::open(QLatin1Char bracket)
{
    beginValue();
    text_ += bracket;
    holdsMember_.push_back(false);
    return *this;
}

JsonText &JsonText::close(QLatin1Char bracket)
{
    holdsMember_.pop_back();
    text_ += bracket;
    return *this;
}

JsonText &JsonText::key(QStringView name)
{
    beginValue();
    appendString(name);
    text_ += QLatin1Char(':');
    afterKey_ = true;
    return *this;
}

JsonText &JsonText::value(QStringView text)
{
    beginValue();
    appendString(text);
    return *this;
}

JsonText &JsonText::value(int number)
{
    beginValue();
    text_ += QString::number(number);
    return *this;
}

JsonText &JsonText::value(bool truth)
{
    beginValue();
    text_ += truth ? QLatin1String("true") : QLatin1String("false");
    return *this;
}

// A value after its key follows the colon; any other member of a container but its first
// follows a comma.
void JsonText::beginValue()
{
    if (std::exchange(afterKey_, false) || holdsMember_.empty())
        return;
    if (holdsMember_.back())
        text_ += QLatin1Char(',');
    holdsMember_.back() = true;
}

// The text in quotes, with the quote, the backslash and the control characters escaped, as
// JSON requires; everything else as it is.
void JsonText::appendString(QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    text_ += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'"' || code == u'\\') {
            text_ += QLatin1Char('\\');
            text_ += c;
        } else if (code == u'\n') {
            text_ += QLatin1String("\\n");
        } else if (code < 0x20) {
            text_ += QLatin1String("\\u00");
            text_ += QLatin1Char(hex[code >> 4]);
            text_ += QLatin1Char(hex[code & 0xf]);
        } else {
            text_ += c;
        }
    }
    text_ += QLatin1Char('"');
}
