#include "gledostapplication.h"
#include "mainform.h"

#include "ui/randomsource.h"

int main(int argc, char *argv[])
{
    GledostApplication app(argc, argv);
    MersenneRandom random;
    MainForm form(random);
    form.Form_Load();
    form.show();
    return app.exec();
}
