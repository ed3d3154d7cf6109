// The floor as a web page: the bare window ticking at the program's default speed, as the
// page's whole content, so that the page around both is the same.
#include "embeddedfonts.h"
#include "floorwindow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    // cppcheck-suppress unreadVariable ; the application object must live while the window runs
    QApplication app(argc, argv);
    // A web page has no fonts but those it brings: the floor's text is drawn in the program's
    // serif, as the program's is.
    registerEmbeddedFonts(QStringLiteral("Times New Roman"));
    FloorWindow window;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, &FloorWindow::tick);
    timer.start(100);
    window.showFullScreen();
    return QApplication::exec();
}
