#pragma once

#include <QString>

// Where the platform has no fonts of its own (a web page), the program brings the window's
// serif in its resources: registers every face found there and maps the designed family to
// it. Where it brings none, nothing changes and the system's fonts serve.
void registerEmbeddedFonts(const QString &designedFamily);
