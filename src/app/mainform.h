#pragma once

#include "formcontrols.h"

#include "colorpalette.h"
#include "letterboard.h"
#include "settinglists.h"
#include "styleoptions.h"
#include "timer.h"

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
    SettingLists &settings() { return settings_; }
    StyleOptions &styles() { return styles_; }
    ColorPalette &colorPalette() { return palette_; }

private:
    void connectHandlers();
    void connectPaletteButtons();

    // Built in this order, each from the ones above it: the controls take the timer, and the
    // board and the presentation controls take the controls.
    RandomSource &random_;
    Timer timer_;
    std::unique_ptr<FormControls> controls_;
    LetterBoard board_;
    SettingLists settings_;
    StyleOptions styles_;
    ColorPalette palette_;
};
