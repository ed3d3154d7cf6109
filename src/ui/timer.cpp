#include "timer.h"

#include "readerpace.h"

Timer::Timer(QObject *parent) : QObject(parent)
{
    // A coarse timer may drift by 5 %; the fastest speed should really be ten changes a second.
    timer_.setTimerType(Qt::PreciseTimer);
    // What a tick changes comes on its own: a reader hears of it at its own pace.
    connect(&timer_, &QTimer::timeout, this, [this] {
        const ChangesOnTheirOwn onItsOwn;
        emit tick();
    });
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == timer_.isActive())
        return;
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

void Timer::setInterval(int milliseconds)
{
    timer_.setInterval(milliseconds);
}
