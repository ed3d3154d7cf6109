/*
 * Builds a small fixed window and does one step of work per tick; it has no timer, so the caller
 * sets the pace. The fixed seed starts each run at the same point of the random sequence.
 */
#include "floorwindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

FloorWindow::FloorWindow()
    : frame_(new QGroupBox(this)),
      letter_(new QLabel(QStringLiteral("A"), frame_)),
      counter_(new QLabel(QStringLiteral("0"), frame_)),
      list_(new QListWidget(this)),
      row_(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")),
      random_(1218)
{
    setFixedSize(673, 424);
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    frame_->setGeometry(16, 24, 641, 81);
    letter_->setGeometry(8, 24, 25, 25);
    letter_->setAutoFillBackground(true);
    counter_->setGeometry(8, 48, 25, 25);
    list_->setGeometry(192, 120, 329, 156);
}

void FloorWindow::tick()
{
    const int k = std::uniform_int_distribution<int>(0, 25)(random_);
    QPalette colors = letter_->palette();
    // A letter in its background's colour is hidden, so each tick flips it between black and
    // hidden.
    const bool show = colors.color(QPalette::WindowText) == colors.color(QPalette::Window);
    colors.setColor(QPalette::WindowText,
                    show ? QColor(Qt::black) : colors.color(QPalette::Window));
    letter_->setPalette(colors);
    counter_->setText(QString::number(++count_));
    frame_->setTitle(QStringLiteral("Видими: ") + QString::number(count_ % 27));
    row_[k] = row_[k] == u' ' ? QChar(u'A' + k) : QChar(u' ');
    // takeItem() gives up ownership, hence the delete. Dropping from 8 to 7 first keeps the list
    // at eight lines.
    if (list_->count() > 7)
        delete list_->takeItem(0);
    list_->addItem(row_);
}

QWidget *FloorWindow::listViewport() const
{
    return list_->viewport();
}
