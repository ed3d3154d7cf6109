#pragma once

class QWidget;

// Shows the window as its platform presents one: on a desktop framed by the window manager;
// in a web page, whose canvas is the screen and has the window's own size, as the page's whole
// content, so that no frame and title bar are drawn inside the page, and with its accessible
// objects mirrored into the page for a screen reader. Whenever the density it is drawn at
// changes, it is drawn anew whole.
void showOnPlatform(QWidget &form);
