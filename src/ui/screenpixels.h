#pragma once

#include <QPoint>
#include <QRect>

class QAccessibleInterface;
class QWindow;

// Where assistive tools are told a control lies. Qt lays the window out in logical pixels;
// scaled (QT_SCALE_FACTOR, the projector), a logical pixel is several of the screen's. Qt's
// bridge to the Linux accessibility bus hands logical pixels on unchanged, so there they are
// turned into the screen's own pixels, which magnifiers, a reader's mouse review and the
// clicks it gives work in. The bridges of the other platforms convert by themselves.
QRect toAssistivePixels(const QRect &logical, const QWindow *window);
QPoint fromAssistivePixels(const QPoint &screen, const QWindow *window);

// Qt's own interface for one of its widgets, or for a part of one that has no object of its
// own (a list's row), told in the screen's pixels as above and otherwise as Qt tells it. The
// parts are wrapped alike as they are asked for. Takes the interface over: it goes with the
// proxy.
QAccessibleInterface *inScreenPixels(QAccessibleInterface *qtOwn);
