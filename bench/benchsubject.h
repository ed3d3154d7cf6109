#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <functional>

// A window under measurement: the program's or the floor's, and what one tick of it does.
struct BenchSubject
{
    QWidget *window;
    QWidget *listViewport; // painted on every tick by both
    std::function<void()> tick;
};

// One tick and the repaint it causes: events are processed until the list has painted.
inline void tickAndPaint(const BenchSubject &subject)
{
    struct PaintSeen : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override
        {
            seen = seen || event->type() == QEvent::Paint;
            return false;
        }
        bool seen = false;
    } paint;
    subject.listViewport->installEventFilter(&paint);
    subject.tick();
    for (int round = 0; !paint.seen && round < 1000; ++round)
        QCoreApplication::processEvents();
    subject.listViewport->removeEventFilter(&paint);
}
