#pragma once

class QWidget;

// Opens the window's round of Tab stops to the web page that shows it, as a page's own control
// is open: Tab from the last stop and Shift+Tab from the first leave the window for the page's
// next or previous element, and Tab or Shift+Tab from the page comes in at the first or the
// last stop. On a desktop the window is all there is, and Tab keeps going round it.
void openTabsToPage(QWidget &window);
