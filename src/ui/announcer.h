#pragma once

#include <QWidget>

// Tells a screen reader what just happened, as a notification it speaks at once, whatever has
// the focus. It shows nothing: it has no size, and it is hidden between the things it says.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    // Makes the announcer of the window that holds `control`, once, so that nothing need be
    // made later while the window runs.
    static Announcer &of(QWidget &control);
    // Says `text` for the window that holds `control`.
    static void say(QWidget &control, const QString &text);

private:
    explicit Announcer(QWidget *window);
};
