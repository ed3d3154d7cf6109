#include "mainform.h"

#include "ui/formbuilder.h"
#include "ui/randomsource.h"
#include "ui/twips.h"
#include "ui/windowlayout.h"

#include <QIcon>

namespace {

void applyWindowDesign(QWidget &form)
{
    const WindowDesign &design = windowDesign();
    // A close button, but neither minimize nor maximize: the layout has one fixed size.
    form.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    form.setFixedSize(twipsToPixels(design.clientWidth), twipsToPixels(design.clientHeight));
    form.setWindowTitle(windowCaption());
    form.setWindowIcon(QIcon(QStringLiteral(":/gledost/gledost.png")));
    form.setFont(QFont(QString::fromLatin1(design.fontFamily), design.fontPoints));
    QPalette colors = form.palette();
    colors.setColor(QPalette::Window, toScreenColor(design.back, colors));
    form.setPalette(colors);
    form.setAutoFillBackground(true);
}

std::unique_ptr<FormControls> buildForm(MainForm &form, Timer &timer)
{
    applyWindowDesign(form);
    timer.setInterval(windowDesign().timerInterval);
    return std::make_unique<FormControls>(buildControls(form, windowLayout()), timer);
}

} // namespace

MainForm::MainForm(RandomSource &random, QWidget *parent)
    : QWidget(parent),
      random_(random),
      timer_(this),
      controls_(buildForm(*this, timer_)),
      board_(BoardControls{controls_->Label2, controls_->Label3, controls_->Frame1,
                           controls_->List1},
             random)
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
}

void MainForm::Form_Load()
{
    FormControls &c = *controls_;
    for (std::int16_t i = 0; i < c.Label2.count(); ++i) {
        c.Label2(i).setCaption(QString(QChar(65 + i)));
        c.Label3(i).setCaption(QStringLiteral("0"));
    }
    random_.seed(timeOfDaySeed());
    board_.VisibleCount = 26;
    c.Frame1.setCaption(visibleCountCaption(board_.VisibleCount));
    c.Timer1.setEnabled(true);
}
