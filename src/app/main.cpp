#include "gledostapplication.h"
#include "mainform.h"

#include "ui/randomsource.h"

int main(int argc, char *argv[])
{
    // cppcheck-suppress unreadVariable ; the application object must live while the window runs
    GledostApplication app(argc, argv);
    MersenneRandom random;
    MainForm form(random);
    form.Form_Load();
    form.show();
    return QApplication::exec();
}
