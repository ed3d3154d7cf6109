#pragma once

class QWidget;

// Keeps, in the web page that shows `window`, one plain element for each of its accessible
// objects, with the object's role, name, description, state and place, so that the browser
// hands them to a screen reader as it hands a page's own; the page's focus follows the
// program's, a reader's click on an element presses the control as a mouse click does, and a
// reader's move of the focus to an element moves the program's there.
// Outside a web page there is nothing to do: a desktop's bridge reads the window itself.
void mirrorInPage(QWidget &window);
