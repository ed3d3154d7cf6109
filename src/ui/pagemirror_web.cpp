#include "pagemirror.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// What the page's element for one accessible object shows. Places are in the window's own
// pixels, from its top-left corner; the page lays its elements over the canvas at its scale.
struct Element
{
    QString role;
    QString name;
    QString description;
    QString text;     // a text panel's contents
    int checked = -1; // -1 where the object cannot be checked
    bool selected = false;
    int said = 0; // how many times a notification has spoken
    QRect place;

    auto tied() const
    {
        return std::tie(role, name, description, text, checked, selected, said, place);
    }
    bool operator==(const Element &other) const { return tied() == other.tied(); }
};

// The ARIA role that says to a browser what Qt's role says to a desktop's bridge; none for a
// static text, which the element shows as its text; a scroll bar is left out with what it holds.
std::optional<QString> ariaRole(QAccessibleInterface *object)
{
    static const std::pair<QAccessible::Role, const char *> roles[] = {
        {QAccessible::Window, "application"},   {QAccessible::CheckBox, "checkbox"},
        {QAccessible::RadioButton, "radio"},    {QAccessible::Button, "button"},
        {QAccessible::List, "listbox"},         {QAccessible::ListItem, "option"},
        {QAccessible::EditableText, "textbox"}, {QAccessible::Notification, "status"},
        {QAccessible::StaticText, ""},
    };
    const QAccessible::Role role = object->role();
    if (role == QAccessible::ScrollBar)
        return std::nullopt;
    for (const auto &[qtRole, aria] : roles) {
        if (qtRole == role)
            return QString::fromLatin1(aria);
    }
    // A frame that holds options is a group of them.
    if (role == QAccessible::Grouping) {
        for (int i = 0; i < object->childCount(); ++i) {
            QAccessibleInterface *child = object->child(i);
            if (child != nullptr && child->role() == QAccessible::RadioButton)
                return QStringLiteral("radiogroup");
        }
    }
    return QStringLiteral("group");
}

// The mirror of one window, living as long as the window does.
class PageMirror : public QObject
{
public:
    // The mirror the page's clicks reach, if any.
    static PageMirror *current() { return current_; }

    PageMirror(QWidget &window, emscripten::val page)
        : QObject(&window),
          window_(&window),
          page_(std::move(page))
    {
        current_ = this;
        refresh_.setSingleShot(true);
        refresh_.setInterval(0);
        connect(&refresh_, &QTimer::timeout, this, &PageMirror::walk);
        // The mirror starts once the browser shows the window's first frame, so that the
        // frame comes as soon as without it: the frame after the window's first painting is
        // asked for, and the window read once that frame is under way.
        window.installEventFilter(this);
    }

    ~PageMirror() override
    {
        QAccessible::installUpdateHandler(nullptr);
        current_ = nullptr;
    }

    PageMirror(const PageMirror &) = delete;
    PageMirror &operator=(const PageMirror &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            emscripten_request_animation_frame(
                [](double, void *) -> EM_BOOL {
                    if (current_ != nullptr)
                        current_->listen();
                    return EM_FALSE;
                },
                nullptr);
        }
        return false;
    }

    // A click on the object the page knows by KEY, at its middle, as a mouse gives it.
    void press(const QString &key) const
    {
        QAccessibleInterface *object = QAccessible::accessibleInterface(ids_.value(key));
        if (object == nullptr)
            return;
        const QPoint middle = window_->mapFromGlobal(object->rect().center());
        QWidget *target = window_->childAt(middle);
        if (target == nullptr)
            target = window_;
        const QPointF at = target->mapFrom(window_, middle);
        const QPointF global = window_->mapToGlobal(middle);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
    }

private:
    void listen()
    {
        // Qt's widgets tell their changes only where an assistive technology is said to be
        // there; in a page the mirror is that technology.
        if (QPlatformAccessibility *accessibility =
                QGuiApplicationPrivate::platformIntegration()->accessibility()) {
            accessibility->setActive(true);
        }
        QAccessible::installUpdateHandler(&PageMirror::changed);
        refresh_.start();
    }

    // Whatever changed, the window is read again once the program is idle: a tick changes a
    // letter, its counter, the count and the list at once, and the page hears of them together.
    static void changed(QAccessibleEvent *event)
    {
        if (current_ == nullptr)
            return;
        QAccessibleInterface *object = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && object != nullptr
            && object->role() == QAccessible::Notification) {
            ++current_->said_;
        }
        if (!current_->refresh_.isActive())
            current_->refresh_.start();
    }

    // Reads every object the window shows and tells the page what changed since the last
    // reading: the elements to make or change, those to remove, and where the focus is.
    void walk()
    {
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window_);
        if (root == nullptr)
            return;
        Reading now;
        visit(root, QStringLiteral("w"), root->rect().topLeft(), now);

        // Parents before their children, in the order the walk met them.
        QJsonArray changedElements;
        for (const QString &key : now.order) {
            const Element &element = now.elements[key];
            const auto before = shown_.constFind(key);
            if (before == shown_.cend() || !(*before == element))
                changedElements.append(toJson(key, element));
        }
        QJsonArray gone;
        for (auto it = shown_.cbegin(); it != shown_.cend(); ++it) {
            if (!now.elements.contains(it.key()))
                gone.append(it.key());
        }
        const bool focusMoved = now.focus != focus_;
        shown_ = std::move(now.elements);
        ids_ = std::move(now.ids);
        focus_ = now.focus;
        if (changedElements.isEmpty() && gone.isEmpty() && !focusMoved)
            return;
        const QJsonObject message{{QStringLiteral("elements"), changedElements},
                                  {QStringLiteral("gone"), gone},
                                  {QStringLiteral("focus"), focus_}};
        page_.call<void>("apply",
                         QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString());
    }

    // One reading of the whole window: each element by its key (its place in the tree), the
    // keys in the order met, each key's object, and the key of the one with the focus.
    struct Reading
    {
        QHash<QString, Element> elements;
        std::vector<QString> order;
        QHash<QString, QAccessible::Id> ids;
        QString focus;
    };

    void visit(QAccessibleInterface *object, const QString &key, QPoint origin, Reading &now)
    {
        const std::optional<QString> role = ariaRole(object);
        const QAccessible::State state = object->state();
        const bool notification = object->role() == QAccessible::Notification;
        if (!role || (state.invisible && !notification))
            return;
        Element element;
        element.role = *role;
        element.name = state.invisible ? QString() : object->text(QAccessible::Name);
        element.description = object->text(QAccessible::Description);
        if (object->role() == QAccessible::EditableText)
            element.text = textOf(key, object);
        if (state.checkable || object->role() == QAccessible::RadioButton)
            element.checked = state.checked ? 1 : 0;
        element.selected = state.selected;
        if (notification)
            element.said = said_;
        element.place = object->rect().translated(-origin);
        // The deepest object with the focus has it: a list's current line within the list.
        if (state.focused)
            now.focus = key;
        now.elements.insert(key, element);
        now.order.push_back(key);
        now.ids.insert(key, QAccessible::uniqueId(object));
        // A text panel's element holds its text; what Qt shows inside it (its viewport, its
        // scroll bars) is not for the reader.
        if (object->role() == QAccessible::EditableText)
            return;
        for (int i = 0; i < object->childCount(); ++i) {
            if (QAccessibleInterface *child = object->child(i))
                visit(child, key + QLatin1Char('.') + QString::number(i), origin, now);
        }
    }

    // A text panel's contents, read again only when its length changes.
    QString textOf(const QString &key, QAccessibleInterface *object) const
    {
        QAccessibleTextInterface *text = object->textInterface();
        if (text == nullptr)
            return QString();
        const int length = text->characterCount();
        const auto before = shown_.constFind(key);
        if (before != shown_.cend() && before->text.size() == length)
            return before->text;
        return text->text(0, length);
    }

    // The element as the page takes it; its parent and its place among the parent's children
    // are read off its key.
    static QJsonObject toJson(const QString &key, const Element &element)
    {
        const qsizetype last = key.lastIndexOf(QLatin1Char('.'));
        return {{QStringLiteral("key"), key},
                {QStringLiteral("parent"), last < 0 ? QString() : key.left(last)},
                {QStringLiteral("index"), key.mid(last + 1).toInt()},
                {QStringLiteral("role"), element.role},
                {QStringLiteral("name"), element.name},
                {QStringLiteral("description"), element.description},
                {QStringLiteral("text"), element.text},
                {QStringLiteral("checked"), element.checked},
                {QStringLiteral("selected"), element.selected},
                {QStringLiteral("said"), element.said},
                {QStringLiteral("x"), element.place.x()},
                {QStringLiteral("y"), element.place.y()},
                {QStringLiteral("width"), element.place.width()},
                {QStringLiteral("height"), element.place.height()}};
    }

    static inline PageMirror *current_ = nullptr;
    QWidget *window_;
    emscripten::val page_;
    QTimer refresh_;
    QHash<QString, Element> shown_;
    QHash<QString, QAccessible::Id> ids_;
    QString focus_;
    int said_ = 0;
};

void pressFromPage(const std::string &key)
{
    if (PageMirror *mirror = PageMirror::current())
        mirror->press(QString::fromStdString(key));
}

} // namespace

EMSCRIPTEN_BINDINGS(gledost_page_mirror)
{
    emscripten::function("gledostMirrorPress", &pressFromPage);
}

void mirrorInPage(QWidget &window)
{
    // A page without the mirror's script has nowhere to put it.
    emscripten::val page = emscripten::val::global("gledostMirror");
    if (!page.isUndefined())
        new PageMirror(window, std::move(page));
}
