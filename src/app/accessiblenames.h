#pragma once

#include "controlregistry.h"

// What a screen reader calls each fixed control: the lists by what their headings mean, the
// options by the style or target they choose, the letter cells and counters by what they show.
// The palette buttons are named by the palette, which knows their colours.
void nameControls(const ControlRegistry &registry);
