#include "mainform.h"

#include "accessiblenames.h"
#include "windowlayout.h"

#include "accessiblecontrols.h"
#include "formbuilder.h"
#include "keyboardgrid.h"
#include "numbers.h"
#include "randomsource.h"
#include "twips.h"

#include <QAccessible>
#include <QDir>
#include <QIcon>

namespace {

// A screen reader meets the program's one window as a window, named by its title.
QAccessibleInterface *accessibleMainForm(const QString &className, QObject *object)
{
    if (className != u"MainForm")
        return nullptr;
    return accessibleWindow(static_cast<QWidget *>(object));
}

// The program's icon at every size, so that task switchers and docks need not enlarge a small
// one; Qt reads each picture as it is added.
QIcon windowIcon()
{
    QIcon icon;
    const QDir icons(QStringLiteral(":/gledost/icons"));
    // The folder holds the icons alone; a name filter would be a regular expression, whose
    // first use costs time at start.
    for (const QString &file : icons.entryList(QDir::Files)) {
        // The size from the name ("gledost-16.png").
        const int size = file.section(u'-', 1).section(u'.', 0, 0).toInt();
        icon.addFile(icons.filePath(file), QSize(size, size));
    }
    return icon;
}

void applyWindowDesign(QWidget &form)
{
    const WindowDesign &design = windowDesign();
    // A close button, but neither minimize nor maximize: the layout has one fixed size.
    form.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    form.setFixedSize(twipsToPixels(design.clientWidth), twipsToPixels(design.clientHeight));
    form.setWindowTitle(windowCaption());
    form.setWindowIcon(windowIcon());
    form.setFont(QFont(QString::fromLatin1(design.fontFamily), design.fontPoints));
    QPalette colors = form.palette();
    colors.setColor(QPalette::Window, toScreenColor(design.back, colors));
    form.setPalette(colors);
    form.setAutoFillBackground(true);
}

std::unique_ptr<FormControls> buildForm(MainForm &form, Timer &timer)
{
    installAccessibleControls();
    static const bool windowPresented = [] {
        QAccessible::installFactory(accessibleMainForm);
        return true;
    }();
    Q_UNUSED(windowPresented)
    applyWindowDesign(form);
    timer.setInterval(windowDesign().timerInterval);
    auto controls = std::make_unique<FormControls>(buildControls(form, windowLayout()), timer);
    nameControls(*controls);
    return controls;
}

} // namespace

MainForm::MainForm(RandomSource &random, QWidget *parent)
    : QWidget(parent),
      random_(random),
      timer_(this),
      controls_(buildForm(*this, timer_)),
      board_(BoardControls{controls_->letterCells(), controls_->counterCells(),
                           controls_->letterRowFrame(), controls_->lineList()},
             random),
      settings_(SettingControls{controls_->settingListArray(), controls_->lineList(),
                                controls_->tickTimer(),
                                [this](float twips) { board_.setCellWidth(twips); }}),
      styles_(controls_->lineList()),
      palette_(PaletteControls{controls_->paletteButtons(), controls_->paletteColorList(),
                               controls_->colorTargets(), controls_->lineList()})
{
    connectHandlers();
    // The reference text holds the keyboard focus when the window opens.
    controls_->referenceText().setFocus();
}

MainForm::~MainForm() = default;

void MainForm::connectHandlers()
{
    FormControls &c = *controls_;
    connect(&c.tickTimer(), &Timer::tick, this, [this] { board_.Timer1_Timer(); });
    for (std::int16_t i = 0; i < c.letterCells().count(); ++i)
        connect(&c.letterCell(i), &Label::clicked, this, [this, i] { board_.Label2_Click(i); });
    const ControlArray<ListBox> &lists = c.settingListArray();
    for (std::int16_t i = 0; i < lists.count(); ++i)
        connect(&lists(i), &ListBox::chosen, this, [this, i] { settings_.List2_Click(i); });
    for (std::int16_t k = 0; k < c.styleChoices().count(); ++k)
        connect(&c.styleChoice(k), &OptionButton::clicked, this,
                [this, k] { styles_.Option2_Click(k); });
}

void MainForm::connectPaletteButtons()
{
    const ControlArray<ColorButton> &buttons = controls_->paletteButtons();
    for (std::int16_t i = 0; i < buttons.count(); ++i)
        connect(&buttons(i), &ColorButton::clicked, this,
                [this, i] { palette_.Command1_Click(i); });
}

void MainForm::Form_Load()
{
    const FormControls &c = *controls_;
    board_.Load();
    random_.seed(timeOfDaySeed());
    c.tickTimer().setEnabled(true);
    c.speedList().setSelectedIndex(0);
    c.spacingList().setSelectedIndex(toInt16(c.spacingList().itemCount() - 1));
    c.tickTimer().setInterval(
        toInt32(leadingNumber(c.speedList().itemText(c.speedList().selectedIndex()))));
    settings_.rememberListHeight();
    c.colorTarget(0).select();
    c.styleChoice(0).select();
    palette_.BuildPalette();

    // Beyond the start-up steps: the new buttons answer clicks and have names; the palette is
    // one stop of the keyboard where its first button stands, and the letter row one more
    // stop, after all the others.
    connectPaletteButtons();
    palette_.nameButtons();
    auto *colors = new KeyboardGrid(
        KeyboardGrid::cellsOf(c.paletteButtons()), PaletteRows,
        [&c](std::int16_t i) { c.paletteButton(i).click(); }, this);
    colors->placeWithFirst();
    auto *row = new KeyboardGrid(
        KeyboardGrid::cellsOf(c.letterCells()), 1,
        [&c](std::int16_t i) { emit c.letterCell(i).clicked(); }, this);
    row->placeLast();
}
