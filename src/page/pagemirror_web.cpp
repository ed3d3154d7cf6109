#include "pagemirror.h"

#include "jsontext.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <algorithm>
#include <iterator>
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
        if (isUserInput(event->type())) {
            userActed_ = true;
        } else if (watched == window_ && event->type() == QEvent::Paint) {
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

    // The focus, moved by a reader to the element of the object the page knows by KEY: the
    // control it stands for takes it (a line of a list: its list), even a letter cell that Tab
    // does not stop on, which then becomes the row's stop.
    void moveFocusTo(const QString &key) const
    {
        for (QAccessibleInterface *object = QAccessible::accessibleInterface(ids_.value(key));
             object != nullptr; object = object->parent()) {
            if (auto *control = qobject_cast<QWidget *>(object->object())) {
                if (control != window_)
                    control->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }

private:
    // The user's own acts, which a reader's user waits to hear of. Not every input event
    // (QEvent::isInputEvent): a pointer that only moves or hovers over the window acts on
    // nothing, and would have the ticking read at every tick while it moves.
    static bool isUserInput(QEvent::Type type)
    {
        static const QEvent::Type inputs[] = {
            QEvent::KeyPress,
            QEvent::KeyRelease,
            QEvent::MouseButtonPress,
            QEvent::MouseButtonRelease,
            QEvent::MouseButtonDblClick,
            QEvent::Wheel,
            QEvent::TouchBegin,
            QEvent::TouchEnd,
        };
        return std::find(std::begin(inputs), std::end(inputs), type) != std::end(inputs);
    }

    void listen()
    {
        // Qt's widgets tell their changes only where an assistive technology is said to be
        // there; in a page the mirror is that technology.
        if (QPlatformAccessibility *accessibility =
                QGuiApplicationPrivate::platformIntegration()->accessibility()) {
            accessibility->setActive(true);
        }
        QAccessible::installUpdateHandler(&PageMirror::changed);
        qApp->installEventFilter(this);
        readSoon();
    }

    // What changed is read once the program is idle, and so in the frame that shows it. While
    // the timer ticks fast, the window is read at most every readEvery: a reader cannot say
    // ten changes a second, and every reading leaves the page garbage to collect (WebKit's
    // collector is where the page spends more than a bare one). A change that comes sooner
    // waits for the next change after that time, to be read with it, or at the latest for
    // twice that time. A change that follows the user's own key, click or touch is read at
    // once, as the reader's user waits for it.
    void readSoon()
    {
        const bool due = userActed_ || !sinceRead_.isValid() || sinceRead_.elapsed() >= readEvery;
        const qint64 wait = due ? 0 : 2 * readEvery - sinceRead_.elapsed();
        if (!refresh_.isActive() || refresh_.remainingTime() > wait)
            refresh_.start(int(wait));
    }

    // Whatever changed is read again once the program is idle: a tick changes a letter, its
    // counter, the count and the list at once, and the page hears of them together.
    static void changed(QAccessibleEvent *event)
    {
        if (current_ == nullptr)
            return;
        QAccessibleInterface *object = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && object != nullptr
            && object->role() == QAccessible::Notification) {
            ++current_->said_;
        }
        current_->mark(event->type(), object);
        current_->readSoon();
    }

    // Where only an object's words or states changed, that object alone is read again; where
    // its value, lines or selection did, the object with what it holds. Any other change
    // (objects shown, hidden, made, moved, the focus) has the whole window read. Reading the
    // whole window at every tick cost as much as the tick.
    void mark(QAccessible::Event type, QAccessibleInterface *object)
    {
        static const QAccessible::Event ownChanges[] = {
            QAccessible::NameChanged,
            QAccessible::DescriptionChanged,
            QAccessible::StateChanged,
        };
        static const QAccessible::Event changesWithin[] = {
            QAccessible::ValueChanged, QAccessible::TableModelChanged, QAccessible::Selection,
            QAccessible::SelectionAdd, QAccessible::SelectionRemove,   QAccessible::SelectionWithin,
            QAccessible::TextInserted, QAccessible::TextRemoved,       QAccessible::TextUpdated,
        };
        const auto among = [type](const auto &kinds) {
            return std::find(std::begin(kinds), std::end(kinds), type) != std::end(kinds);
        };
        const bool alone = among(ownChanges);
        if (object == nullptr || (!alone && !among(changesWithin))) {
            wholeWindow_ = true;
            return;
        }
        const QAccessible::Id id = QAccessible::uniqueId(object);
        const auto known = changedObjects_.constFind(id);
        changedObjects_.insert(id, alone && (known == changedObjects_.cend() || *known));
    }

    // A part of the window to read again: an object, by its key, alone or with what it holds.
    struct Part
    {
        QString key;
        QAccessibleInterface *object;
        bool alone = false;

        bool holds(const QString &other) const
        {
            return other == key
                   || (!alone && other.startsWith(key) && other.size() > key.size()
                       && other.at(key.size()) == QLatin1Char('.'));
        }
    };

    // The parts that changed since the last reading, none inside another; the whole window
    // where a change asks for it, where nothing was read yet, or where a changed object is not
    // one the page shows (it may be new, or inside a text panel).
    std::vector<Part> changedParts(QAccessibleInterface *root)
    {
        const std::vector<Part> window{{QStringLiteral("w"), root}};
        const QHash<QAccessible::Id, bool> changes = std::exchange(changedObjects_, {});
        if (std::exchange(wholeWindow_, false) || shown_.isEmpty() || changes.isEmpty())
            return window;
        std::vector<Part> parts;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            QAccessibleInterface *object = QAccessible::accessibleInterface(it.key());
            const std::optional<QString> key =
                object == nullptr ? std::nullopt : keyOf(root, object);
            if (!key || !shown_.contains(*key))
                return window;
            parts.push_back({*key, object, it.value()});
        }
        // Shorter keys first, so that a part is met before the parts inside it.
        std::sort(parts.begin(), parts.end(),
                  [](const Part &a, const Part &b) { return a.key.size() < b.key.size(); });
        std::vector<Part> outermost;
        for (const Part &part : parts) {
            if (std::none_of(outermost.begin(), outermost.end(),
                             [&part](const Part &outer) { return outer.holds(part.key); }))
                outermost.push_back(part);
        }
        return outermost;
    }

    // The key a walk of the whole window gives OBJECT: its place among its parent's children,
    // up to the window's; none where it is not in the window.
    static std::optional<QString> keyOf(QAccessibleInterface *root, QAccessibleInterface *object)
    {
        std::vector<int> places;
        for (QAccessibleInterface *at = object; at != root;) {
            QAccessibleInterface *parent = at->parent();
            // A window's tree is a few levels deep; a longer chain is none of it.
            if (parent == nullptr || places.size() > 16)
                return std::nullopt;
            const int place = parent->indexOfChild(at);
            if (place < 0)
                return std::nullopt;
            places.push_back(place);
            at = parent;
        }
        QString key = QStringLiteral("w");
        for (auto place = places.rbegin(); place != places.rend(); ++place)
            key += QLatin1Char('.') + QString::number(*place);
        return key;
    }

    // Reads the parts of the window that changed and tells the page what changed since the
    // last reading: the elements to make or change, those to remove, and where the focus is.
    void walk()
    {
        sinceRead_.start();
        userActed_ = false;
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window_);
        if (root == nullptr)
            return;
        const std::vector<Part> parts = changedParts(root);
        const bool whole = parts.front().object == root;
        const QPoint origin = root->rect().topLeft();
        Reading now;
        for (const Part &part : parts)
            visit(part.object, part.key, origin, now, !part.alone);

        // Parents before their children, in the order the walk met them.
        JsonText message;
        message.beginObject().key(u"elements").beginArray();
        bool elementsChanged = false;
        for (const QString &key : now.order) {
            const Element &element = now.elements[key];
            const auto before = shown_.constFind(key);
            if (before == shown_.cend() || !(*before == element)) {
                write(message, key, element);
                elementsChanged = true;
            }
        }
        message.endArray().key(u"gone").beginArray();
        QStringList gone;
        for (auto it = shown_.cbegin(); it != shown_.cend(); ++it) {
            const auto readAgain = [&it](const Part &part) { return part.holds(it.key()); };
            if (std::any_of(parts.begin(), parts.end(), readAgain)
                && !now.elements.contains(it.key()))
                gone.append(it.key());
        }
        for (const QString &key : std::as_const(gone)) {
            message.value(key);
            shown_.remove(key);
            ids_.remove(key);
        }
        shown_.insert(now.elements);
        ids_.insert(now.ids);
        // A part read again keeps the focus where it was unless it holds it; a focus that
        // moves has the whole window read.
        const QString focus = (whole || !now.focus.isEmpty()) ? now.focus : focus_;
        const bool focusMoved = focus != focus_;
        focus_ = focus;
        if (!elementsChanged && gone.isEmpty() && !focusMoved)
            return;
        message.endArray().key(u"focus").value(focus_).endObject();
        page_.call<void>("apply", message.text().toStdString());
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

    // Reads OBJECT into NOW under KEY, and with WITHIN what it holds.
    void visit(QAccessibleInterface *object, const QString &key, QPoint origin, Reading &now,
               bool within = true)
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
        if (object->role() == QAccessible::EditableText || !within)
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
    static void write(JsonText &out, const QString &key, const Element &element)
    {
        const qsizetype last = key.lastIndexOf(QLatin1Char('.'));
        out.beginObject();
        out.key(u"key").value(key);
        out.key(u"parent").value(last < 0 ? QStringView() : QStringView(key).left(last));
        out.key(u"index").value(key.mid(last + 1).toInt());
        out.key(u"role").value(element.role);
        out.key(u"name").value(element.name);
        out.key(u"description").value(element.description);
        out.key(u"text").value(element.text);
        out.key(u"checked").value(element.checked);
        out.key(u"selected").value(element.selected);
        out.key(u"said").value(element.said);
        out.key(u"x").value(element.place.x());
        out.key(u"y").value(element.place.y());
        out.key(u"width").value(element.place.width());
        out.key(u"height").value(element.place.height());
        out.endObject();
    }

    static inline PageMirror *current_ = nullptr;
    static constexpr qint64 readEvery = 500; // milliseconds
    QWidget *window_;
    emscripten::val page_;
    QTimer refresh_;
    QElapsedTimer sinceRead_;
    bool userActed_ = false; // since the last reading
    QHash<QString, Element> shown_;
    QHash<QString, QAccessible::Id> ids_;
    QString focus_;
    int said_ = 0;
    // The objects that changed since the last reading, each with whether it alone did.
    QHash<QAccessible::Id, bool> changedObjects_;
    bool wholeWindow_ = true;
};

void pressFromPage(const std::string &key)
{
    if (PageMirror *mirror = PageMirror::current())
        mirror->press(QString::fromStdString(key));
}

void focusFromPage(const std::string &key)
{
    if (PageMirror *mirror = PageMirror::current())
        mirror->moveFocusTo(QString::fromStdString(key));
}

} // namespace

EMSCRIPTEN_BINDINGS(gledost_page_mirror)
{
    emscripten::function("gledostMirrorPress", &pressFromPage);
    emscripten::function("gledostMirrorFocus", &focusFromPage);
}

void mirrorInPage(QWidget &window)
{
    // A page without the mirror's script has nowhere to put it.
    emscripten::val page = emscripten::val::global("gledostMirror");
    if (!page.isUndefined())
        new PageMirror(window, std::move(page));
}
