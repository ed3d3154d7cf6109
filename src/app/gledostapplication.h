#pragma once

#include <QApplication>
#include <QTranslator>

// The program's application object. An error that no handler catches ends the program with
// the C++ runtime's own report instead of unwinding through Qt's event loop, which Qt does not
// support.
class GledostApplication : public QApplication
{
    Q_OBJECT

public:
    GledostApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) noexcept override;

    // Whether Qt's Bulgarian strings were found and installed.
    bool hasBulgarianQtStrings() const { return !qtTranslator_.isEmpty(); }

private:
    QTranslator qtTranslator_;
};
