#include "pagetabs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <emscripten/bind.h>

namespace {

// The next widget that Tab (or, with FORWARD false, Shift+Tab) stops on after FROM in the
// window's chain, where the chain does not first come round to the window itself.
QWidget *nextStop(QWidget &window, QWidget *from, bool forward)
{
    for (QWidget *at = from;;) {
        at = forward ? at->nextInFocusChain() : at->previousInFocusChain();
        if (at == &window || at == from)
            return nullptr;
        if ((at->focusPolicy() & Qt::TabFocus) && at->isEnabled() && at->isVisibleTo(&window))
            return at;
    }
}

class PageTabs : public QObject
{
public:
    explicit PageTabs(QWidget &window) : QObject(&window), window_(&window)
    {
        current_ = this;
        qApp->installEventFilter(this);
    }

    ~PageTabs() override { current_ = nullptr; }

    PageTabs(const PageTabs &) = delete;
    PageTabs &operator=(const PageTabs &) = delete;

    static PageTabs *current() { return current_; }

    // The page's focus came into the window by Tab (FORWARD) or Shift+Tab.
    void enter(bool forward) const
    {
        if (QWidget *stop = nextStop(*window_, window_, forward))
            stop->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        const bool backtab =
            key->key() == Qt::Key_Backtab
            || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        QWidget *focus = QApplication::focusWidget();
        if ((!tab && !backtab) || focus == nullptr || focus->window() != window_
            || nextStop(*window_, focus, tab) != nullptr)
            return false;
        // The key goes unanswered by every widget it would pass on to, up to the window, so
        // that the browser does with it what it does at any control's edge: it moves the
        // page's focus on.
        event->ignore();
        return true;
    }

private:
    static inline PageTabs *current_ = nullptr;
    QPointer<QWidget> window_;
};

void enterFromPage(bool forward)
{
    if (PageTabs *tabs = PageTabs::current())
        tabs->enter(forward);
}

} // namespace

EMSCRIPTEN_BINDINGS(gledost_page_tabs)
{
    emscripten::function("gledostEnterWindow", &enterFromPage);
}

void openTabsToPage(QWidget &window)
{
    new PageTabs(window);
}
