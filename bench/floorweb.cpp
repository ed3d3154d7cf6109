// The floor as a web page: the bare window ticking at the program's default speed, as the
// page's whole content, so that the page around both is the same.
#include "floorwindow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    // cppcheck-suppress unreadVariable ; the application object must live while the window runs
    QApplication app(argc, argv);
    FloorWindow window;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, &FloorWindow::tick);
    timer.start(100);
    window.showFullScreen();
    return QApplication::exec();
}
