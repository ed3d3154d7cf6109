#pragma once

#include "control.h"

#include <QMetaMethod>
#include <QWidget>

#include <functional>

// A caption on a filled cell, painted in its two encoded colours. A letter painted in its own
// background colour vanishes while the cell stays: that is how the board hides a letter.
class Label : public Control<QWidget>
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent);

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);
    bool isCentred() const { return centred_; }
    void setCentred(bool centred);

    // What a screen reader calls the cell, worked out from what it shows each time it asks;
    // without a source, its caption. A new caption or new colours announce the new name.
    void setSpokenNameSource(std::function<QString()> source);
    QString spokenName() const { return spokenName_ ? spokenName_() : caption_; }

    // A cell that is on or off, as a letter is shown or hidden: a screen reader meets it as a
    // check box, checked while `source` says so, and hears each change.
    void setCheckedSource(std::function<bool()> source);
    bool isCheckable() const { return static_cast<bool>(checked_); }
    bool isChecked() const { return checked_ && checked_(); }

    // The cell whose changes this one follows, as a counter follows its letter; a screen reader
    // is told so, and reads the cell with that one rather than on its own.
    void setControlledBy(const Label *controller) { controller_ = controller; }
    const Label *controlledBy() const { return controller_; }

    // Whether a handler answers this cell's clicks, so that an assistive tool may click it too.
    bool answersClicks() const
    {
        return isSignalConnected(QMetaMethod::fromSignal(&Label::clicked));
    }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void colorsChanged() override;

private:
    bool pressed_ = false; // the left button went down on the cell, as a click begins
    QString caption_;
    bool centred_ = false;
    std::function<QString()> spokenName_;
    std::function<bool()> checked_;
    const Label *controller_ = nullptr;
    bool checkedBefore_ = false;

    void announceName();
    void announceChecked();
};
