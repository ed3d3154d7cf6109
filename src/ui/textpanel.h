#pragma once

#include "twipplaced.h"

#include <QPlainTextEdit>

// A read-only, multi-line text with a vertical scroll bar. It takes the keyboard focus, so a
// reader can scroll and select it with the keys.
class TextPanel : public TwipPlaced<QPlainTextEdit>
{
    Q_OBJECT

public:
    explicit TextPanel(QWidget *parent);

    QString text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }
};
