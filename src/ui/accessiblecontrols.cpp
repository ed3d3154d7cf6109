#include "accessiblecontrols.h"

#include "colorbutton.h"
#include "frame.h"
#include "label.h"

#include <QAccessibleWidget>

#include <functional>

namespace {

// A control whose accessible name is the one set on it or, failing that, its caption.
class CaptionedAccessible : public QAccessibleWidget
{
public:
    CaptionedAccessible(QWidget *widget, QAccessible::Role role, std::function<QString()> caption)
        : QAccessibleWidget(widget, role), caption_(std::move(caption))
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return caption_();
        return QAccessibleWidget::text(kind);
    }

private:
    std::function<QString()> caption_;
};

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    if (className == u"Label") {
        auto *label = static_cast<Label *>(object);
        return new CaptionedAccessible(label, QAccessible::StaticText, [label] { return label->spokenName(); });
    }
    if (className == u"Frame") {
        auto *frame = static_cast<Frame *>(object);
        return new CaptionedAccessible(frame, QAccessible::Grouping, [frame] { return frame->caption(); });
    }
    if (className == u"ColorButton")
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Button);
    return nullptr;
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
