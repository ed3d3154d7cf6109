#include "platformwindow.h"

#include "pagemirror.h"
#include "pagetabs.h"
#include "readerpace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void showOnPlatform(QWidget &form)
{
    if (QGuiApplication::platformName() == u"wasm") {
        form.showFullScreen();
        // The page's mirror reads the window at its own pace, and reads together what a tick
        // changed together: it hears of every change as it comes.
        holdChangesOnTheirOwn(false);
        mirrorInPage(form);
        openTabsToPage(form);
    } else {
        form.show();
    }
    // A platform may draw the window at another density without moving it to another screen
    // (a web page that enlarges its canvas asks for more pixels) and say only that it read the
    // screen's dots per inch again. The window is then drawn anew whole, so that no part of it
    // keeps a picture made at the old density.
    QObject::connect(form.screen(), &QScreen::logicalDotsPerInchChanged, &form, [&form] {
        form.update();
        for (QWidget *control : form.findChildren<QWidget *>())
            control->update();
    });
}
