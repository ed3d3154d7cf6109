#include "platformwindow.h"

#include <QGuiApplication>
#include <QWidget>

void showOnPlatform(QWidget &form)
{
    if (QGuiApplication::platformName() == u"wasm")
        form.showFullScreen();
    else
        form.show();
}
