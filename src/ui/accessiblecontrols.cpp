#include "accessiblecontrols.h"

#include "colorbutton.h"
#include "frame.h"
#include "label.h"
#include "screenpixels.h"

#include <QAccessibleWidget>
#include <QScopedValueRollback>

#include <functional>

namespace {

// What a container shows: a child widget that is hidden is not there for a reader either.
QList<QWidget *> shownChildren(const QWidget *widget)
{
    QList<QWidget *> shown;
    for (QObject *child : widget->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (control != nullptr && !control->isWindow() && !control->isHidden())
            shown.append(control);
    }
    return shown;
}

// One of our controls: named by the name set on it or else by what it shows, described as it
// reads now, pressed as a mouse click presses it where it answers clicks.
class ControlAccessible : public QAccessibleWidget
{
public:
    struct Texts
    {
        std::function<QString()> name;
        std::function<QString()> description;
        std::function<void()> press;
        std::function<bool()> checked;         // a check box's state; none for other controls
        std::function<QWidget *()> controller; // the control whose changes this one follows
    };

    ControlAccessible(QWidget *widget, QAccessible::Role role, Texts texts = {})
        : QAccessibleWidget(widget, role),
          texts_(std::move(texts))
    {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty() && texts_.name)
            return texts_.name();
        if (kind == QAccessible::Description && texts_.description)
            return texts_.description();
        return QAccessibleWidget::text(kind);
    }

    // In the screen's pixels, where assistive tools look for it; a point they ask about comes
    // in the same pixels, and the children's places answer it.
    QRect rect() const override { return toAssistivePixels(QAccessibleWidget::rect(), window()); }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (texts_.checked) {
            state.checkable = true;
            state.checked = texts_.checked();
        }
        return state;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        QWidget *controller = texts_.controller ? texts_.controller() : nullptr;
        if (controller != nullptr && (match & QAccessible::Controlled))
            found.append(
                {QAccessible::queryAccessibleInterface(controller), QAccessible::Controlled});
        return found;
    }

    int childCount() const override { return static_cast<int>(shownChildren(widget()).size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> shown = shownChildren(widget());
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown.at(index))
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child == nullptr ? -1
                                : static_cast<int>(shownChildren(widget()).indexOf(
                                    qobject_cast<QWidget *>(child->object())));
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (texts_.press)
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction() && texts_.press)
            texts_.press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    Texts texts_;
};

// Any other widget Qt presents itself, Qt's lists, options and text panel among them. Asked for
// the widget's own class, Qt's interface is made first, and told in the screen's pixels.
QAccessibleInterface *qtOwnInScreenPixels(const QString &className, QObject *object)
{
    static QObject *beingMade = nullptr;
    if (object == beingMade || !object->isWidgetType()
        || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const QScopedValueRollback guard(beingMade, object);
    QAccessibleInterface *qtOwn = QAccessible::queryAccessibleInterface(object);
    return qtOwn != nullptr ? inScreenPixels(qtOwn) : nullptr;
}

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    if (className == u"Label") {
        auto *label = static_cast<Label *>(object);
        ControlAccessible::Texts texts{[label] { return label->spokenName(); }, {}, {}, {}, {}};
        if (label->controlledBy() != nullptr)
            texts.controller = [label] { return const_cast<Label *>(label->controlledBy()); };
        if (label->answersClicks())
            texts.press = [label] { emit label->clicked(); };
        if (label->isCheckable()) {
            texts.checked = [label] { return label->isChecked(); };
            return new ControlAccessible(label, QAccessible::CheckBox, std::move(texts));
        }
        return new ControlAccessible(label, QAccessible::StaticText, std::move(texts));
    }
    if (className == u"Frame") {
        auto *frame = static_cast<Frame *>(object);
        return new ControlAccessible(frame, QAccessible::Grouping,
                                     {[frame] { return frame->caption(); }, {}, {}, {}, {}});
    }
    if (className == u"ColorButton") {
        auto *button = static_cast<ColorButton *>(object);
        return new ControlAccessible(button, QAccessible::Button,
                                     {{},
                                      [button] { return button->currentToolTip(); },
                                      [button] { button->click(); },
                                      {},
                                      {}});
    }
    if (className == u"Announcer")
        return new ControlAccessible(static_cast<QWidget *>(object), QAccessible::Notification);
    return qtOwnInScreenPixels(className, object);
}

} // namespace

void installAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed)
}

QAccessibleInterface *accessibleWindow(QWidget *window)
{
    return new ControlAccessible(window, QAccessible::Window);
}
