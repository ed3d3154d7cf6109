#pragma once

#include "formcontrols.h"

#include <QString>

// What a screen reader calls each fixed control: the lists by what their headings mean, the
// options by the style or target they choose, the letter cells and counters by what they show,
// and each line of the paragraph list as spokenLine() words it. The palette buttons are named
// by the palette, which knows their colours.
void nameControls(const FormControls &controls);

// A line of the row as a listener can take it in: how many letters show, and which, or how
// many are hidden, and which, whichever list is shorter ("видими 3: A, K, Z",
// "скрити 2: C, H"). A line is 26 places, a letter or a blank where it is hidden.
QString spokenLine(const QString &line);
