// A source of the values room that reaches for a widget through Qt's top include folder. The
// values know Qt's GUI types and no widgets, so where only the values are linked this must not
// build.
#include "encodedcolor.h"

#include <QtWidgets/QWidget>

QColor widgetTextColor(const QWidget &widget)
{
    return toScreenColor(ButtonTextColor, widget.palette());
}
