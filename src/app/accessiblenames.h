#pragma once

#include "ui/controlregistry.h"

// What a screen reader calls each fixed control: the lists by what their headings mean, the
// options by the style or target they choose. The cells and palette buttons are named by the
// board and the palette, which know what they show.
void nameControls(const ControlRegistry &registry);
