#pragma once

class QAccessibleInterface;
class QWidget;

// Tells Qt's accessibility how to present our painted controls to a screen reader: counter
// cells as text, a cell that is on or off (a letter shown or hidden) as a check box, frames as
// groups named by their caption, colour buttons as buttons that can be pressed, a cell that
// answers clicks as one that can be pressed too, and the announcer as a notification. Qt's own
// widgets (lists, options, the text panel) present themselves. Every one of them is told in the
// screen's pixels where a platform's bridge would tell logical ones. Safe to call twice.
void installAccessibleControls();

// A top-level window as a screen reader meets it: a window named by its title. Like every
// container of ours it lists only the controls it shows.
QAccessibleInterface *accessibleWindow(QWidget *window);
