// The program as a process of its own, started as main() starts it, for start-up time, memory
// and the timer's real rate. Besides the modes of every bench process it has
//   timer SECONDS  lets the window run on its own timer and prints "ticks COUNT MILLISECONDS"
#include "benchprocess.h"

#include "gledostapplication.h"
#include "mainform.h"
#include "randomsource.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

int countTicks(MainForm &form, int seconds)
{
    int ticks = 0;
    QElapsedTimer clock;
    QObject::connect(&form.controls().tickTimer(), &Timer::tick, &form, [&ticks] { ++ticks; });
    form.show();
    clock.start();
    QTimer::singleShot(seconds * 1000, &form, [&] {
        std::printf("ticks %d %lld\n", ticks, static_cast<long long>(clock.elapsed()));
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    GledostApplication app(argc, argv);
    MersenneRandom random;
    MainForm form(random);
    form.Form_Load();
    const QStringList arguments = QApplication::arguments();
    if (arguments.value(1) == u"timer")
        return countTicks(form, arguments.value(2).toInt());
    if (arguments.value(1) == u"memory")
        form.controls().tickTimer().setEnabled(false); // ticks are driven one by one
    return runBenchProcess(arguments, [&form] {
        return BenchSubject{&form, form.controls().lineList().viewport(),
                            [&form] { form.board().Timer1_Timer(); }};
    });
}
