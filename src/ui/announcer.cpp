/*
 * Keeps one hidden child widget per window and shows it under a new name for each message.
 */
#include "announcer.h"

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

Announcer &Announcer::of(QWidget &control)
{
    QWidget *window = control.window();
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    return announcer != nullptr ? *announcer : *new Announcer(window);
}

void Announcer::say(QWidget &control, const QString &text)
{
    Announcer &announcer = of(control);
    // A reader speaks a notification as it comes into view.
    announcer.hide();
    // Named while hidden, so that show() brings it into view with the new text.
    announcer.setAccessibleName(text);
    announcer.show();
}
