#include "mainform.h"

#include "accessiblenames.h"
#include "windowlayout.h"

#include "accessiblecontrols.h"
#include "formbuilder.h"
#include "keyboardrow.h"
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

void applyWindowDesign(QWidget &form)
{
    const WindowDesign &design = windowDesign();
    // A close button, but neither minimize nor maximize: the layout has one fixed size.
    form.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    form.setFixedSize(twipsToPixels(design.clientWidth), twipsToPixels(design.clientHeight));
    form.setWindowTitle(windowCaption());
    // Every size, so that task switchers and docks need not enlarge a small one.
    QIcon icon;
    const QDir icons(QStringLiteral(":/gledost/icons"));
    for (const QString &file : icons.entryList({QStringLiteral("gledost-*.png")})) {
        // The size from the name ("gledost-16.png"), so that no picture is read before it is
        // needed: start-up stays as quick as it was.
        const int size = file.section(u'-', 1).section(u'.', 0, 0).toInt();
        icon.addFile(icons.filePath(file), QSize(size, size));
    }
    form.setWindowIcon(icon);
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
    const ControlRegistry registry = buildControls(form, windowLayout());
    nameControls(registry);
    return std::make_unique<FormControls>(registry, timer);
}

} // namespace

MainForm::MainForm(RandomSource &random, QWidget *parent)
    : QWidget(parent),
      random_(random),
      timer_(this),
      controls_(buildForm(*this, timer_)),
      board_(
          BoardControls{controls_->Label2, controls_->Label3, controls_->Frame1, controls_->List1},
          random),
      settings_(SettingControls{controls_->List2, controls_->List1, controls_->Timer1,
                                [this](float twips) { board_.setCellWidth(twips); }}),
      styles_(controls_->List1),
      palette_(PaletteControls{controls_->Command1, controls_->List2, controls_->Option1,
                               controls_->List1})
{
    connectHandlers();
    // The reference text holds the keyboard focus when the window opens.
    controls_->Text1(0).setFocus();
}

MainForm::~MainForm() = default;

void MainForm::connectHandlers()
{
    FormControls &c = *controls_;
    connect(&c.Timer1, &Timer::tick, this, [this] { board_.Timer1_Timer(); });
    for (std::int16_t i = 0; i < c.Label2.count(); ++i)
        connect(&c.Label2(i), &Label::clicked, this, [this, i] { board_.Label2_Click(i); });
    for (std::int16_t i = 0; i < c.List2.count(); ++i)
        connect(&c.List2(i), &ListBox::chosen, this, [this, i] { settings_.List2_Click(i); });
    for (std::int16_t k = 0; k < c.Option2.count(); ++k)
        connect(&c.Option2(k), &OptionButton::clicked, this,
                [this, k] { styles_.Option2_Click(k); });
}

void MainForm::connectPaletteButtons()
{
    const ControlArray<ColorButton> &buttons = controls_->Command1;
    for (std::int16_t i = 0; i < buttons.count(); ++i)
        connect(&buttons(i), &ColorButton::clicked, this,
                [this, i] { palette_.Command1_Click(i); });
}

void MainForm::Form_Load()
{
    FormControls &c = *controls_;
    board_.Load();
    random_.seed(timeOfDaySeed());
    c.Timer1.setEnabled(true);
    c.List2(0).setSelectedIndex(0);
    c.List2(3).setSelectedIndex(toInt16(c.List2(3).itemCount() - 1));
    c.Timer1.setInterval(toInt32(leadingNumber(c.List2(0).itemText(c.List2(0).selectedIndex()))));
    settings_.rememberListHeight();
    c.Option1(0).select();
    c.Option2(0).select();
    palette_.BuildPalette();

    // Beyond the start-up steps: the new buttons answer clicks and have names, and the letter
    // row is one more stop of the keyboard, after all the others.
    connectPaletteButtons();
    palette_.nameButtons();
    auto *row = new KeyboardRow(c.Label2, this);
    row->placeLast();
}
