#pragma once

#include <QString>

#include <cstdio>

// Writes text to a console stream in the console's own encoding, as the locale names it:
// UTF-8 in most terminals, Windows-1251 in a Bulgarian CP1251 one, where a character the
// encoding lacks is written as "?". A locale with no Cyrillic at all gets UTF-8.
void writeToConsole(std::FILE *stream, const QString &text);
