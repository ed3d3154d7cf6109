/*
 * Measures one window in a process of its own and prints the results as lines on stdout. The mode
 * is checked first, then the subject is built, a filter is set on its window and the window is
 * shown. The measuring runs from a callback queued by the first paint, inside the event loop,
 * which that callback then ends.
 */
#include "benchprocess.h"

#include <QFile>
#include <QTimer>

#include <cstdio>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#include <unistd.h>
#endif

long residentKiB()
{
#if defined(Q_OS_LINUX)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field counts resident pages: 5000 of them at 4096 bytes give 5000 * 4 = 20000
    // KiB.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
#else
    return 0;
#endif
}

long peakResidentKiB()
{
#if defined(Q_OS_UNIX)
    // Zeroed, so that a failed call reads as 0.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
#if defined(Q_OS_MACOS)
    return usage.ru_maxrss / 1024; // bytes there, KiB on Linux
#else
    return usage.ru_maxrss;
#endif
#else
    return 0;
#endif
}

namespace {

// Calls `then` once the window's first frame has been painted.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, std::function<void()> then) : then_(std::move(then))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at the first paint, so that a later one cannot run then_ again.
            watched->removeEventFilter(this);
            // Queued, so the paint in progress finishes first.
            QTimer::singleShot(0, this, then_);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    // Flushed line by line, or output to a pipe could wait in the buffer until exit.
    std::fflush(stdout);
}

void measureMemory(const BenchSubject &subject)
{
    constexpr int ticks = 100000;
    for (int tick = 1; tick <= ticks; ++tick) {
        tickAndPaint(subject);
        if (tick == 1000 || tick == ticks)
            say("rss " + QByteArray::number(tick) + ' ' + QByteArray::number(residentKiB()));
    }
    say("peak " + QByteArray::number(peakResidentKiB()));
}

} // namespace

int runBenchProcess(const QStringList &arguments, const std::function<BenchSubject()> &makeSubject)
{
    const QString mode = arguments.value(1);
    if (mode != u"startup" && mode != u"memory" && mode != u"widgets") {
        std::fputs("usage: startup | memory | widgets\n", stderr);
        return 2;
    }
    const BenchSubject subject = makeSubject();
    // Set before show(), so that the first paint is not missed. The captures by reference hold
    // because exec() returns before these locals go.
    FirstPaint painted(subject.window, [&] {
        say("painted");
        if (mode == u"widgets")
            say("widgets "
                + QByteArray::number(subject.window->findChildren<QWidget *>().size() + 1));
        if (mode == u"memory")
            measureMemory(subject);
        QCoreApplication::quit();
    });
    subject.window->show();
    return QCoreApplication::exec();
}
