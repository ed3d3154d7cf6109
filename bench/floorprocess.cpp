// The floor as a process of its own, for start-up time and memory.
#include "benchprocess.h"
#include "floorwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // cppcheck-suppress unreadVariable ; the application object must live while the window runs
    QApplication app(argc, argv);
    FloorWindow window;
    return runBenchProcess(QApplication::arguments(), [&window] {
        return BenchSubject{&window, window.listViewport(), [&window] { window.tick(); }};
    });
}
