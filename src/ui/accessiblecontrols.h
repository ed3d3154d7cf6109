#pragma once

// Tells Qt's accessibility how to present our painted controls to a screen reader: letter and
// counter cells as text, frames as groups named by their caption, colour buttons as buttons.
// Qt's own widgets (lists, options, the text panel) present themselves. Safe to call twice.
void installAccessibleControls();
