#pragma once

#include "control.h"

#include <QWidget>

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

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString caption_;
    bool centred_ = false;
};
