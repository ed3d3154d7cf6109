/*
 * Shows and hands out text without Qt's rewriting of characters or its zoom. Reading the whole
 * text and copying a selection both start from Qt's raw characters and change just the paragraph
 * separators. Wheel and key events are filtered here first, then passed to the base class.
 */
#include "textpanel.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

TextPanel::TextPanel(QWidget *parent) : Control<QPlainTextEdit>(parent)
{
    setReadOnly(true);
    // Set after setReadOnly, which replaces the interaction flags with its own.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFocusPolicy(Qt::StrongFocus);
}

QString TextPanel::text() const
{
    QString raw = document()->toRawText();
    // Qt stores "a\nb" as two blocks joined by U+2029.
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw;
}

QMimeData *TextPanel::createMimeDataFromSelection() const
{
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, u'\n');
    auto *copy = new QMimeData;
    copy->setText(selected);
    return copy;
}

void TextPanel::wheelEvent(QWheelEvent *event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        Control<QPlainTextEdit>::wheelEvent(event);
        return;
    }
    // With Ctrl held, the base class would zoom read-only text, so it gets a copy without that
    // modifier.
    QWheelEvent scroll(event->position(), event->globalPosition(), event->pixelDelta(),
                       event->angleDelta(), event->buttons(),
                       event->modifiers() & ~Qt::ControlModifier, event->phase(), event->inverted(),
                       event->source());
    Control<QPlainTextEdit>::wheelEvent(&scroll);
    // Qt reads acceptance from the original event, not the copy.
    event->setAccepted(scroll.isAccepted());
}

void TextPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::ZoomIn) || event->matches(QKeySequence::ZoomOut)) {
        // Ignored, the key goes on to the parent widget.
        event->ignore();
        return;
    }
    Control<QPlainTextEdit>::keyPressEvent(event);
}
