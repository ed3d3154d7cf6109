#include "gledostapplication.h"

GledostApplication::GledostApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("gledost"));
}

bool GledostApplication::notify(QObject *receiver, QEvent *event) noexcept
{
    // noexcept: an exception that reaches here calls std::terminate, which reports it.
    return QApplication::notify(receiver, event);
}
