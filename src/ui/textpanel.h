#pragma once

#include "control.h"

#include <QPlainTextEdit>

// A read-only, multi-line text with a vertical scroll bar. It takes the keyboard focus, so a
// reader can scroll and select it with the keys.
class TextPanel : public Control<QPlainTextEdit>
{
    Q_OBJECT

public:
    explicit TextPanel(QWidget *parent);

    // As it was set, no-break spaces included (Qt's plain text turns them into blanks).
    QString text() const;
    void setText(const QString &text) { setPlainText(text); }

protected:
    // The text keeps its designed size: Ctrl with the wheel scrolls as the wheel does, and the
    // zoom keys do nothing.
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A copy holds the characters as they stand: Qt's would turn the no-break spaces, the very
    // typography the text is about, into blanks.
    QMimeData *createMimeDataFromSelection() const override;
};
