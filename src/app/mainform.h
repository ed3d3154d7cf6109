#pragma once

#include "board/letterboard.h"
#include "ui/formcontrols.h"
#include "ui/timer.h"

#include <QWidget>

#include <memory>

class RandomSource;

// The program's one window. It owns every control, made from the layout table, and the
// handlers that answer their events.
class MainForm : public QWidget
{
    Q_OBJECT

public:
    explicit MainForm(RandomSource &random, QWidget *parent = nullptr);
    ~MainForm() override;

    // Runs once, before the window is first shown: the board's start state and the defaults.
    void Form_Load();

    FormControls &controls() { return *controls_; }
    LetterBoard &board() { return board_; }

private:
    void connectHandlers();

    RandomSource &random_;
    Timer timer_;
    std::unique_ptr<FormControls> controls_;
    LetterBoard board_;
};
