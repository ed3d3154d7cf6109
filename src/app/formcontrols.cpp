#include "formcontrols.h"

FormControls::FormControls(const ControlRegistry &registry, Timer &timer)
    : Label1(registry.array<Label>(QStringLiteral("Label1"))),
      Label2(registry.array<Label>(QStringLiteral("Label2"))),
      Label3(registry.array<Label>(QStringLiteral("Label3"))),
      Frame1(registry.single<Frame>(QStringLiteral("Frame1"))),
      Frame2(registry.single<Frame>(QStringLiteral("Frame2"))),
      Frame3(registry.single<Frame>(QStringLiteral("Frame3"))),
      List1(registry.single<ListBox>(QStringLiteral("List1"))),
      List2(registry.array<ListBox>(QStringLiteral("List2"))),
      Option1(registry.array<OptionButton>(QStringLiteral("Option1"))),
      Option2(registry.array<OptionButton>(QStringLiteral("Option2"))),
      Command1(registry.array<ColorButton>(QStringLiteral("Command1"))),
      Text1(registry.array<TextPanel>(QStringLiteral("Text1"))),
      Timer1(timer),
      registry_(registry)
{}

QWidget *FormControls::named(const QString &nameAndIndex) const
{
    return qobject_cast<QWidget *>(registry_.named(nameAndIndex));
}
