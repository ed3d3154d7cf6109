#pragma once

#include "colorbutton.h"
#include "controlarray.h"
#include "controlregistry.h"
#include "frame.h"
#include "label.h"
#include "listbox.h"
#include "optionbutton.h"
#include "textpanel.h"
#include "timer.h"

// The window's controls by the names the handlers use.
struct FormControls
{
    FormControls(const ControlRegistry &registry, Timer &timer);

    // A control by the name the handlers write, "Frame1" or "Label2(3)"; null for a name the
    // window has not. The one way to find a control by its name, as the layout table and the
    // tests name them.
    QWidget *named(const QString &nameAndIndex) const;

    ControlArray<Label> Label1;  // the two headings
    ControlArray<Label> Label2;  // letter cells
    ControlArray<Label> Label3;  // counters under the letters
    Frame &Frame1;               // holds the letter row; its caption counts the visible letters
    Frame &Frame2;               // the colour palette
    Frame &Frame3;               // the style options
    ListBox &List1;              // the newest lines of the row
    ControlArray<ListBox> List2; // speed, size, palette colours, cell width
    ControlArray<OptionButton> Option1; // colour target: text or background
    ControlArray<OptionButton> Option2; // font style
    ControlArray<ColorButton> Command1; // palette buttons
    ControlArray<TextPanel> Text1;      // the reference text
    Timer &Timer1;

private:
    ControlRegistry registry_;
};
