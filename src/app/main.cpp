#include "gledostapplication.h"
#include "mainform.h"
#include "startupchecks.h"

#include "values/randomsource.h"

int main(int argc, char *argv[])
{
    ignoreInvalidScaleFactor();
    watchPlatformStart();
    // cppcheck-suppress unreadVariable ; the application object must live while the window runs
    GledostApplication app(argc, argv);
    platformStarted();
    warnWithoutCyrillicFont();
    MersenneRandom random;
    MainForm form(random);
    form.Form_Load();
    form.show();
    return QApplication::exec();
}
