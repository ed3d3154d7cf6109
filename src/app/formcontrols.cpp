/*
 * Looks up the window's controls in the registry once, by their layout names, and keeps them under
 * their roles, so that other code need not know those names.
 */
#include "formcontrols.h"

// The references are bound here for good, so the controls and the timer must outlive this object.
FormControls::FormControls(const ControlRegistry &registry, Timer &timer)
    : registry_(registry),
      headings_(registry.array<Label>(QStringLiteral("Label1"))),
      letterCells_(registry.array<Label>(QStringLiteral("Label2"))),
      counterCells_(registry.array<Label>(QStringLiteral("Label3"))),
      letterRowFrame_(registry.single<Frame>(QStringLiteral("Frame1"))),
      lineList_(registry.single<ListBox>(QStringLiteral("List1"))),
      settingLists_(registry.array<ListBox>(QStringLiteral("List2"))),
      styleFrame_(registry.single<Frame>(QStringLiteral("Frame3"))),
      styleChoices_(registry.array<OptionButton>(QStringLiteral("Option2"))),
      paletteFrame_(registry.single<Frame>(QStringLiteral("Frame2"))),
      paletteButtons_(registry.array<ColorButton>(QStringLiteral("Command1"))),
      colorTargets_(registry.array<OptionButton>(QStringLiteral("Option1"))),
      referenceText_(registry.array<TextPanel>(QStringLiteral("Text1"))),
      tickTimer_(timer)
{}

QWidget *FormControls::named(const QString &nameAndIndex) const
{
    // The cast also gives null when the registry's object is not a widget.
    return qobject_cast<QWidget *>(registry_.named(nameAndIndex));
}
