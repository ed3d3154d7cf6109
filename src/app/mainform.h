#pragma once

#include "board/letterboard.h"
#include "presentation/colorpalette.h"
#include "presentation/settinglists.h"
#include "presentation/styleoptions.h"
#include "app/formcontrols.h"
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
    SettingLists &settings() { return settings_; }
    StyleOptions &styles() { return styles_; }
    ColorPalette &palette() { return palette_; }

    // The paragraph list's height in twips as designed, read at start-up before any size is
    // chosen; a new size sets the list back to it.
    std::int16_t ListHeight = 0;

private:
    void connectHandlers();
    void connectPaletteButtons();

    RandomSource &random_;
    Timer timer_;
    std::unique_ptr<FormControls> controls_;
    LetterBoard board_;
    SettingLists settings_;
    StyleOptions styles_;
    ColorPalette palette_;
};
