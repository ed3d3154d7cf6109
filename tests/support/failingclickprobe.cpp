// Starts the real application and window, then raises a click on a letter cell that does not
// exist from inside the event loop, as a faulty handler would. The program must end with the
// runtime's report of the error, not carry on or end as if all were well.
#include "gledostapplication.h"
#include "mainform.h"
#include "sequencerandom.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    // cppcheck-suppress unreadVariable ; the application object must live while the window runs
    GledostApplication app(argc, argv);
    SequenceRandom random;
    MainForm form(random);
    form.Form_Load();
    QTimer::singleShot(0, &form, [&form] { form.board().Label2_Click(26); });
    return QApplication::exec();
}
