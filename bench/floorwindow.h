#pragma once

#include <QWidget>

#include <random>

class QGroupBox;
class QLabel;
class QListWidget;

// The least a bare Qt Widgets window can do of the program's job, the floor it is measured
// against: one frame, one letter, one counter, a list of eight lines, the same window size. A
// tick recolours the letter, sets the counter's text and the frame's title, and appends a line.
class FloorWindow : public QWidget
{
public:
    FloorWindow();

    void tick();
    QWidget *listViewport() const;

private:
    QGroupBox *frame_;
    QLabel *letter_;
    QLabel *counter_;
    QListWidget *list_;
    QString row_;
    int count_ = 0;
    std::mt19937 random_;
};
