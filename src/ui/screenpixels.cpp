/*
 * Wraps Qt's accessibility interface of a widget so that an assistive technology under X11 gets
 * places in the screen's own pixels, while Qt goes on working in logical ones. Rectangles are
 * converted on their way out and points on their way in; text, states and selections pass through.
 * A widget's proxy looks Qt's interface up by id at each call, and wraps the rows or cells it
 * hands out in proxies of their own, which it keeps and deletes. Its text interface is wrapped
 * likewise when first asked for. On other platforms the same proxies work with a factor of 1.
 */
#include "screenpixels.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// The scale to the screen's pixels and the point it keeps: Qt scales each screen about its
// top-left corner, which stays where the screen's own pixels put it.
struct Scaling
{
    // These defaults change nothing: with factor 1 and origin (0, 0) both conversions return what
    // they were given.
    double factor = 1.0;
    QPoint origin;
};

Scaling scalingFor(const QWindow *window)
{
    // Only X11's bridge leaves the scale out; Wayland tells no places on the screen at all.
    if (window == nullptr || QGuiApplication::platformName() != u"xcb")
        return {};
    // A window that has no screen is scaled about (0, 0).
    const QScreen *screen = window->screen();
    return {window->devicePixelRatio(),
            screen != nullptr ? screen->geometry().topLeft() : QPoint()};
}

// Scales one coordinate by its distance from the origin, so that the origin maps to itself. With
// origin 1920 and factor 1.5, logical 2020 is 100 from the origin, and becomes 1920 + 150 = 2070.
int toScreen(int logical, int origin, double factor)
{
    return origin + static_cast<int>(std::lround((logical - origin) * factor));
}

// Qt's text interface of a widget (the reference text), its characters' places in the screen's
// pixels: a magnifier follows the caret by them.
class ScreenPixelsText : public QAccessibleTextInterface
{
public:
    // Takes functions instead of pointers, so that each call asks anew for Qt's text and for the
    // window: neither is held here while Qt may replace it.
    ScreenPixelsText(std::function<QAccessibleTextInterface *()> qtText,
                     std::function<QWindow *()> window)
        : qtText_(std::move(qtText)),
          window_(std::move(window))
    {}

    void selection(int index, int *start, int *end) const override
    {
        qt()->selection(index, start, end);
    }
    int selectionCount() const override { return qt()->selectionCount(); }
    void addSelection(int start, int end) override { qt()->addSelection(start, end); }
    void removeSelection(int index) override { qt()->removeSelection(index); }
    void setSelection(int index, int start, int end) override
    {
        qt()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return qt()->cursorPosition(); }
    void setCursorPosition(int position) override { qt()->setCursorPosition(position); }
    QString text(int start, int end) const override { return qt()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                             int *end) const override
    {
        return qt()->textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                            int *end) const override
    {
        return qt()->textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override
    {
        return qt()->textAtOffset(offset, boundary, start, end);
    }
    int characterCount() const override { return qt()->characterCount(); }
    // Qt answers in logical pixels, so the rectangle is converted after the call; offsetAtPoint
    // goes the other way and converts its point before it.
    QRect characterRect(int offset) const override
    {
        return toAssistivePixels(qt()->characterRect(offset), window_());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return qt()->offsetAtPoint(fromAssistivePixels(point, window_()));
    }
    void scrollToSubstring(int start, int end) override { qt()->scrollToSubstring(start, end); }
    QString attributes(int offset, int *start, int *end) const override
    {
        return qt()->attributes(offset, start, end);
    }

private:
    // Only asked for through interface_cast, which answers only while Qt's text is there.
    QAccessibleTextInterface *qt() const { return qtText_(); }

    std::function<QAccessibleTextInterface *()> qtText_;
    std::function<QWindow *()> window_;
};

// The proxies for the parts of one widget's interface, by the id of the part Qt made.
using PartProxies = QHash<QAccessible::Id, QAccessible::Id>;

// Stands for one of Qt's interfaces, a widget's or that of a part without an object. Once Qt has
// dropped the interface, the general queries answer with null, zero, -1 or an empty value. It is
// also a table interface, so that the cells a table hands out can be wrapped.
class ScreenPixelsProxy : public QAccessibleInterface, public QAccessibleTableInterface
{
public:
    // `owner` holds the proxies of the parts; null for the proxy of a widget itself.
    ScreenPixelsProxy(QAccessibleInterface *qtOwn, ScreenPixelsProxy *owner)
        : qtOwn_(QAccessible::uniqueId(qtOwn)),
          owner_(owner)
    {}

    // A part's proxy deletes nothing: Qt's part is left to Qt. The widget's proxy deletes the
    // proxies of its parts and then Qt's interface, unless that is gone already.
    ~ScreenPixelsProxy() override
    {
        if (owner_ != nullptr)
            return;
        for (QAccessible::Id proxy : std::as_const(parts_))
            QAccessible::deleteAccessibleInterface(proxy);
        if (qt() != nullptr)
            QAccessible::deleteAccessibleInterface(qtOwn_);
    }

    // A copy would delete the same parts and the same Qt interface a second time.
    ScreenPixelsProxy(const ScreenPixelsProxy &) = delete;
    ScreenPixelsProxy &operator=(const ScreenPixelsProxy &) = delete;

    // Qt's interface, while Qt keeps it: a list's rows go when its items are added.
    QAccessibleInterface *qt() const { return QAccessible::accessibleInterface(qtOwn_); }

    bool isValid() const override { return qt() != nullptr && qt()->isValid(); }
    QObject *object() const override { return qt() != nullptr ? qt()->object() : nullptr; }
    QWindow *window() const override { return ownWindow(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return qt() != nullptr ? qt()->relations(match)
                               : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
    }

    // Like childAt and child, gives Qt's answer through part(), so that the caller meets a proxy
    // where the part has no object of its own.
    QAccessibleInterface *focusChild() const override
    {
        return qt() != nullptr ? part(qt()->focusChild()) : nullptr;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (qt() == nullptr)
            return nullptr;
        // The caller's point is in screen pixels and Qt looks for the child in logical ones: with
        // factor 2 and origin (0, 0), a query at (300, 100) asks Qt for (150, 50).
        const QPoint logical = fromAssistivePixels(QPoint(x, y), window());
        return part(qt()->childAt(logical.x(), logical.y()));
    }

    QAccessibleInterface *parent() const override
    {
        return qt() != nullptr ? qt()->parent() : nullptr;
    }
    QAccessibleInterface *child(int index) const override
    {
        return qt() != nullptr ? part(qt()->child(index)) : nullptr;
    }
    int childCount() const override { return qt() != nullptr ? qt()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Qt knows only its own interfaces, so a proxy is exchanged for the one it stands for
        // before Qt is asked for its place.
        const auto *proxy = dynamic_cast<const ScreenPixelsProxy *>(child);
        return qt() != nullptr ? qt()->indexOfChild(proxy != nullptr ? proxy->qt() : child) : -1;
    }

    QString text(QAccessible::Text kind) const override
    {
        return qt() != nullptr ? qt()->text(kind) : QString();
    }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (qt() != nullptr)
            qt()->setText(kind, text);
    }
    QRect rect() const override
    {
        return qt() != nullptr ? toAssistivePixels(qt()->rect(), window()) : QRect();
    }
    QAccessible::Role role() const override
    {
        return qt() != nullptr ? qt()->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        return qt() != nullptr ? qt()->state() : QAccessible::State();
    }
    QColor foregroundColor() const override
    {
        return qt() != nullptr ? qt()->foregroundColor() : QColor();
    }
    QColor backgroundColor() const override
    {
        return qt() != nullptr ? qt()->backgroundColor() : QColor();
    }

    // The table is cast to its base before it becomes a void pointer: it is the second base, whose
    // address differs from that of the proxy, and the caller casts the pointer straight back to
    // the table interface.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (qt() == nullptr)
            return nullptr;
        // A table hands out its cells, and a text its characters' places, which are told in
        // screen pixels too.
        if (type == QAccessible::TableInterface)
            return qt()->tableInterface() != nullptr
                       ? static_cast<QAccessibleTableInterface *>(this)
                       : nullptr;
        if (type == QAccessible::TextInterface) {
            if (qt()->textInterface() == nullptr)
                return nullptr;
            // Made once and kept, so that the pointer handed out stays good as long as the proxy.
            // The functions capture this proxy, which holds the text as a member and so outlives
            // it.
            if (!text_)
                text_.emplace([this] { return qt()->textInterface(); },
                              [this] { return ownWindow(); });
            return &*text_;
        }
        return qt()->interface_cast(type);
    }

    // Table calls that return interfaces pass them through part(); those that deal in row and
    // column numbers, counts or descriptions go straight to Qt, as they tell no places.
    QAccessibleInterface *caption() const override { return part(table()->caption()); }
    QAccessibleInterface *summary() const override { return part(table()->summary()); }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        return part(table()->cellAt(row, column));
    }
    int selectedCellCount() const override { return table()->selectedCellCount(); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells = table()->selectedCells();
        // Each cell is replaced where it stands in the list, so Qt's order is kept.
        std::transform(cells.begin(), cells.end(), cells.begin(),
                       [this](QAccessibleInterface *cell) { return part(cell); });
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return table()->columnDescription(column);
    }
    QString rowDescription(int row) const override { return table()->rowDescription(row); }
    int selectedColumnCount() const override { return table()->selectedColumnCount(); }
    int selectedRowCount() const override { return table()->selectedRowCount(); }
    int columnCount() const override { return table()->columnCount(); }
    int rowCount() const override { return table()->rowCount(); }
    QList<int> selectedColumns() const override { return table()->selectedColumns(); }
    QList<int> selectedRows() const override { return table()->selectedRows(); }
    bool isColumnSelected(int column) const override { return table()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return table()->isRowSelected(row); }
    bool selectRow(int row) override { return table()->selectRow(row); }
    bool selectColumn(int column) override { return table()->selectColumn(column); }
    bool unselectRow(int row) override { return table()->unselectRow(row); }
    bool unselectColumn(int column) override { return table()->unselectColumn(column); }
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        // If Qt drops cells here, their proxies stay in parts_ until proxyFor next has to make a
        // new one.
        table()->modelChange(event);
    }

private:
    // Qt's lists and their rows name no window of their own: theirs is their widget's.
    QWindow *ownWindow() const
    {
        // Tries Qt's own answer, then the window of the widget's top level, then the owner's. A
        // row has no object, so it ends at the owner. The result is null while the top level has
        // no native window yet, and places are then left unscaled.
        if (QWindow *own = qt() != nullptr ? qt()->window() : nullptr)
            return own;
        if (const auto *widget = qobject_cast<const QWidget *>(object()))
            return widget->window()->windowHandle();
        return owner_ != nullptr ? owner_->ownWindow() : nullptr;
    }

    // Only asked for through interface_cast, which answers only while Qt's table is there.
    QAccessibleTableInterface *table() const { return qt()->tableInterface(); }

    // A part with an object of its own is that object's interface, a proxy already where it
    // is Qt's; a part without one (a row) gets a proxy, the same one each time it is asked for.
    QAccessibleInterface *part(QAccessibleInterface *qtPart) const
    {
        // A proxy is handed back as it is, since wrapping it again would scale its places twice:
        // at factor 2, a place 100 from the origin would come out at 400.
        if (qtPart == nullptr || qtPart->object() != nullptr
            || dynamic_cast<ScreenPixelsProxy *>(qtPart) != nullptr)
            return qtPart;
        // Parts of parts belong to the widget's proxy too, so one hash holds them all and one
        // destructor deletes them. The cast is needed because const queries come here, while
        // making a proxy changes parts_.
        ScreenPixelsProxy *owner =
            owner_ != nullptr ? owner_ : const_cast<ScreenPixelsProxy *>(this);
        return owner->proxyFor(qtPart);
    }

    QAccessibleInterface *proxyFor(QAccessibleInterface *qtPart)
    {
        // The proxy is found by the id of Qt's part, so repeated queries give the same proxy and a
        // reader can recognise the object. An unknown part yields id 0, which belongs to no
        // interface, and goes on below.
        const QAccessible::Id id = QAccessible::uniqueId(qtPart);
        if (QAccessibleInterface *known = QAccessible::accessibleInterface(parts_.value(id)))
            return known;
        // Parts Qt has let go of go with their proxies.
        for (auto it = parts_.begin(); it != parts_.end();) {
            // This sweep runs only when a new proxy is needed, so finding a known one stays a
            // plain lookup. erase returns the next entry, which keeps the loop valid while it
            // removes.
            if (QAccessible::accessibleInterface(it.key()) == nullptr) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = parts_.erase(it);
            } else {
                ++it;
            }
        }
        auto *proxy = new ScreenPixelsProxy(qtPart, this);
        // Registering hands the proxy to Qt's cache; parts_ keeps only its id, by which it is
        // later found and deleted.
        parts_.insert(id, QAccessible::registerAccessibleInterface(proxy));
        return proxy;
    }

    // An id and not a pointer: after Qt deletes the interface, the lookup gives null where a
    // pointer would dangle.
    QAccessible::Id qtOwn_;
    // Null in a widget's proxy. A part's owner outlives it, as the owner's destructor deletes the
    // parts.
    ScreenPixelsProxy *owner_;
    // Filled only in a widget's proxy; that of a part stays empty.
    PartProxies parts_;
    std::optional<ScreenPixelsText> text_; // made when first asked for
};

} // namespace

// Converts the edges and takes the size from them, so that rectangles that touch still touch after
// rounding. At factor 1.5 from origin 0, left 1 and width 1 give edges 2 and 3, and a neighbour
// starting at 2 also starts at 3; a width rounded by itself would be 2 and overlap it.
QRect toAssistivePixels(const QRect &logical, const QWindow *window)
{
    const Scaling s = scalingFor(window);
    const int left = toScreen(logical.left(), s.origin.x(), s.factor);
    const int top = toScreen(logical.top(), s.origin.y(), s.factor);
    // The edge is left plus width because QRect::right() is one pixel less.
    const int right = toScreen(logical.left() + logical.width(), s.origin.x(), s.factor);
    const int bottom = toScreen(logical.top() + logical.height(), s.origin.y(), s.factor);
    return QRect(left, top, right - left, bottom - top);
}

// Rounds down to the logical pixel the point lies in, also left of or above the origin: at factor
// 1.5, one pixel left of it gives -0.67 and so -1, where a plain cast would give 0, the pixel on
// the other side.
QPoint fromAssistivePixels(const QPoint &screen, const QWindow *window)
{
    const Scaling s = scalingFor(window);
    return s.origin
           + QPoint(static_cast<int>(std::floor((screen.x() - s.origin.x()) / s.factor)),
                    static_cast<int>(std::floor((screen.y() - s.origin.y()) / s.factor)));
}

QAccessibleInterface *inScreenPixels(QAccessibleInterface *qtOwn)
{
    // With no owner, this proxy keeps the proxies of the parts, and deletes qtOwn when it is
    // itself deleted.
    return new ScreenPixelsProxy(qtOwn, nullptr);
}
