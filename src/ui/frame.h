#pragma once

#include "control.h"

#include <QWidget>

// A filled container with an etched border and a caption set into its top edge, or neither.
// Its children are placed from its outer top-left and clipped to it.
class Frame : public Control<QWidget>
{
    Q_OBJECT

public:
    explicit Frame(QWidget *parent);

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);
    bool hasBorder() const { return bordered_; }
    void setBorder(bool bordered);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The strip at the top that holds the caption; a new caption repaints only this.
    QRect captionStrip() const;

    QString caption_;
    bool bordered_ = true;
};
