#include "readerpace.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

int onTheirOwnDepth = 0;
bool holding = true;

// The states either of two state changes is about, of those a platform's bridge tells.
QAccessible::State joined(QAccessible::State a, const QAccessible::State &b)
{
    a.checked = a.checked | b.checked;
    a.checkStateMixed = a.checkStateMixed | b.checkStateMixed;
    a.active = a.active | b.active;
    a.disabled = a.disabled | b.disabled;
    a.expanded = a.expanded | b.expanded;
    a.selected = a.selected | b.selected;
    return a;
}

// One change held back, told again as it then stands: a name or a state is read afresh, so
// the newest wins.
struct Held
{
    QPointer<QObject> object;
    QAccessible::Event type;
    int child;
    QAccessible::State changed; // a state change's states

    bool sameKindAs(const QAccessibleEvent &event) const
    {
        return object == event.object() && type == event.type();
    }
};

// Keeps the held changes and tells them when they are due. One for the application.
class Pace : public QObject
{
public:
    static Pace &instance()
    {
        static QPointer<Pace> pace;
        if (pace.isNull())
            pace = new Pace(qApp);
        return *pace;
    }

    void hold(const QAccessibleEvent &event)
    {
        const auto same = std::find_if(held_.begin(), held_.end(), [&event](const Held &held) {
            return held.sameKindAs(event);
        });
        QAccessible::State changed;
        if (event.type() == QAccessible::StateChanged)
            changed = static_cast<const QAccessibleStateChangeEvent &>(event).changedStates();
        if (same == held_.end()) {
            held_.push_back({event.object(), event.type(), event.child(), changed});
        } else {
            same->child = event.child();
            same->changed = joined(same->changed, changed);
        }
        schedule();
    }

    // A change told at once makes a held one of the same kind about the same object old news.
    void forget(const QAccessibleEvent &event)
    {
        held_.erase(std::remove_if(held_.begin(), held_.end(),
                                   [&event](const Held &held) { return held.sameKindAs(event); }),
                    held_.end());
    }

    int heldCount() const { return static_cast<int>(held_.size()); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            sinceUserActed_.start();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit Pace(QObject *parent) : QObject(parent)
    {
        focusBeat_.setSingleShot(true);
        connect(&focusBeat_, &QTimer::timeout, this, &Pace::tellAtTheFocus);
        trickle_.setInterval(ReaderPace::TricklePace);
        connect(&trickle_, &QTimer::timeout, this, &Pace::trickleOne);
        connect(qApp, &QApplication::focusChanged, this, &Pace::focusMoved);
        qApp->installEventFilter(this);
    }

    static bool atTheFocus(const Held &held)
    {
        return held.object != nullptr && held.object == QApplication::focusWidget();
    }

    // Milliseconds until the focus may be told again: FocusPace after the last telling there
    // and after the user's last act.
    qint64 focusWait() const
    {
        qint64 wait = 0;
        for (const QElapsedTimer *since : {&sinceToldAtFocus_, &sinceUserActed_}) {
            if (since->isValid())
                wait = std::max(wait, ReaderPace::FocusPace - since->elapsed());
        }
        return wait;
    }

    void schedule()
    {
        const bool anyAtFocus = std::any_of(held_.begin(), held_.end(), atTheFocus);
        if (anyAtFocus && !focusBeat_.isActive())
            focusBeat_.start(static_cast<int>(focusWait()));
        const bool anyElsewhere = std::any_of(held_.begin(), held_.end(),
                                              [](const Held &held) { return !atTheFocus(held); });
        if (anyElsewhere && !trickle_.isActive())
            trickle_.start();
    }

    void tellAtTheFocus()
    {
        const qint64 wait = focusWait();
        if (wait > 0) {
            focusBeat_.start(static_cast<int>(wait));
            return;
        }
        tellWhere(atTheFocus);
        sinceToldAtFocus_.start();
    }

    void trickleOne()
    {
        if (sinceUserActed_.isValid() && sinceUserActed_.elapsed() < ReaderPace::TricklePace)
            return;
        const auto oldest = std::find_if(held_.begin(), held_.end(),
                                         [](const Held &held) { return !atTheFocus(held); });
        if (oldest == held_.end()) {
            trickle_.stop();
            return;
        }
        const Held held = *oldest;
        held_.erase(oldest);
        tell(held);
    }

    // What the focus comes to is told as it stands before the reader hears of the focus, and
    // a held row of a list it left goes.
    void focusMoved(QWidget *old, QWidget *now)
    {
        held_.erase(std::remove_if(held_.begin(), held_.end(),
                                   [old](const Held &held) {
                                       return held.object.isNull()
                                              || (held.type == QAccessible::Focus
                                                  && held.object == old);
                                   }),
                    held_.end());
        if (now != nullptr) {
            tellWhere([now](const Held &held) {
                auto *widget = qobject_cast<QWidget *>(held.object.data());
                return widget != nullptr && (widget == now || widget->isAncestorOf(now));
            });
        }
        schedule();
    }

    template <typename Which>
    void tellWhere(Which which)
    {
        std::vector<Held> due;
        for (auto it = held_.begin(); it != held_.end();) {
            if (which(*it)) {
                due.push_back(*it);
                it = held_.erase(it);
            } else {
                ++it;
            }
        }
        for (const Held &held : due)
            tell(held);
    }

    static void tell(const Held &held)
    {
        if (held.object.isNull())
            return;
        if (held.type == QAccessible::StateChanged) {
            QAccessibleStateChangeEvent event(held.object, held.changed);
            QAccessible::updateAccessibility(&event);
            return;
        }
        if (held.type == QAccessible::Focus && !stillFocused(held))
            return;
        QAccessibleEvent event(held.object, held.type);
        event.setChild(held.child);
        QAccessible::updateAccessibility(&event);
    }

    // A focused row is told only while it still has the focus: the keys may have moved on.
    static bool stillFocused(const Held &held)
    {
        auto *widget = qobject_cast<QWidget *>(held.object.data());
        if (widget == nullptr || !widget->hasFocus())
            return false;
        if (held.child < 0)
            return true;
        QAccessibleInterface *object = QAccessible::queryAccessibleInterface(widget);
        QAccessibleInterface *row = object != nullptr ? object->child(held.child) : nullptr;
        return row != nullptr && row->state().focused;
    }

    std::vector<Held> held_; // oldest first
    QTimer focusBeat_;
    QTimer trickle_;
    QElapsedTimer sinceToldAtFocus_;
    QElapsedTimer sinceUserActed_;
};

bool heldBack(QAccessible::Event type)
{
    return type == QAccessible::NameChanged || type == QAccessible::StateChanged
           || type == QAccessible::Focus;
}

} // namespace

ChangesOnTheirOwn::ChangesOnTheirOwn()
{
    ++onTheirOwnDepth;
}

ChangesOnTheirOwn::~ChangesOnTheirOwn()
{
    --onTheirOwnDepth;
}

void holdChangesOnTheirOwn(bool hold)
{
    holding = hold;
}

void tellReader(QAccessibleEvent &event)
{
    // Without a reader there is no one to tell, and nothing to keep.
    if (!QAccessible::isActive())
        return;
    if (!heldBack(event.type()) || event.object() == nullptr) {
        QAccessible::updateAccessibility(&event);
    } else if (holding && onTheirOwnDepth > 0) {
        Pace::instance().hold(event);
    } else {
        Pace::instance().forget(event);
        QAccessible::updateAccessibility(&event);
    }
}

int heldReaderChanges()
{
    return Pace::instance().heldCount();
}
