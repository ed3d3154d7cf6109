#include "console.h"

#include <climits>
#include <clocale>
#include <cwchar>
#include <optional>
#include <string>

namespace {

// The text in the locale's encoding, or nothing where the encoding has no Cyrillic letters.
std::optional<std::string> inLocaleEncoding(const QString &text)
{
    // The C library converts to the locale's encoding once the program takes the user's
    // locale, as Qt does too once it starts; before, it knows only ASCII.
    std::setlocale(LC_CTYPE, "");
    char bytes[MB_LEN_MAX];
    std::mbstate_t probe{};
    if (std::wcrtomb(bytes, L'Б', &probe) == static_cast<std::size_t>(-1))
        return std::nullopt;
    std::string encoded;
    std::mbstate_t state{};
    for (const wchar_t c : text.toStdWString()) {
        const std::size_t length = std::wcrtomb(bytes, c, &state);
        if (length == static_cast<std::size_t>(-1)) {
            encoded += '?';
            state = std::mbstate_t{};
        } else {
            encoded.append(bytes, length);
        }
    }
    return encoded;
}

} // namespace

void writeToConsole(std::FILE *stream, const QString &text)
{
    // A locale without Cyrillic (C, POSIX) says nothing of the terminal: UTF-8 is then the
    // likeliest to read.
    const std::optional<std::string> encoded = inLocaleEncoding(text);
    std::fputs(encoded ? encoded->c_str() : text.toUtf8().constData(), stream);
    std::fflush(stream);
}
