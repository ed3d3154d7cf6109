#pragma once

#include <QObject>
#include <QTimer>

// Ticks once per interval while enabled. A new interval applies from then on.
class Timer : public QObject
{
    Q_OBJECT

public:
    explicit Timer(QObject *parent);

    bool isEnabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);
    int interval() const { return timer_.interval(); }
    void setInterval(int milliseconds);

signals:
    void tick();

private:
    QTimer timer_;
};
