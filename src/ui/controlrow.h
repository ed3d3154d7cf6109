#pragma once

#include "encodedcolor.h"

enum class ControlKind { Label, Frame, ListBox, OptionButton, ColorButton, TextPanel };

enum ControlOption : unsigned {
    NoOptions = 0,
    Centred = 1 << 0,    // caption centred in the control
    Invisible = 1 << 1,  // never shown
    Borderless = 1 << 2, // a frame with neither border nor caption
};

// One control of the window as designed, before start-up changes anything.
struct ControlRow
{
    ControlKind kind;
    const char *name;
    int index;                    // index in the array `name`; -1 for a control that stands alone
    const char *container;        // "MainForm" or the frame that holds it
    int left, top, width, height; // twips, from the container's outer top-left
    EncodedColor back;
    // The caption; for a list, its items separated by blanks; for a text panel, its resource.
    const char16_t *text;
    unsigned options = NoOptions;
    int count = 1;    // a run of elements index, index + 1, …
    int leftStep = 0; // each one this many twips right of the one before
};
