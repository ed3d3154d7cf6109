// One tick and its repaint, the program's against the floor's. Run with -callgrind to count
// instructions instead of time.
#include "benchsubject.h"
#include "floorwindow.h"

#include "mainform.h"
#include "randomsource.h"

#include <QTest>

class BenchTick : public QObject
{
    Q_OBJECT

private slots:
    void programTick();
    void floorTick();

private:
    static void measure(const BenchSubject &subject);
};

void BenchTick::measure(const BenchSubject &subject)
{
    subject.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(subject.window));
    // A full list of eight lines first: the steady state of a running day.
    for (int i = 0; i < 20; ++i)
        tickAndPaint(subject);
    QBENCHMARK
    {
        tickAndPaint(subject);
    }
}

void BenchTick::programTick()
{
    MersenneRandom random;
    MainForm form(random);
    form.Form_Load();
    form.controls().tickTimer().setEnabled(false);
    random.seed(1218);
    measure(BenchSubject{&form, form.controls().lineList().viewport(),
                         [&form] { form.board().Timer1_Timer(); }});
}

void BenchTick::floorTick()
{
    FloorWindow window;
    measure(BenchSubject{&window, window.listViewport(), [&window] { window.tick(); }});
}

QTEST_MAIN(BenchTick)
#include "bench_tick.moc"
