#pragma once

#include "items.h"
#include "mainform.h"
#include "sequencerandom.h"

#include <QApplication>
#include <QTest>

// Tab from where the focus is until `wanted` has it; whether it did.
inline bool tabTo(const QWidget *wanted)
{
    for (int presses = 0; presses < 200 && QApplication::focusWidget() != wanted; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == wanted;
}

// A loaded window whose timer is stopped, so that only the test's own ticks happen.
struct FormFixture
{
    FormFixture()
    {
        form.Form_Load();
        c.tickTimer().setEnabled(false);
    }

    SequenceRandom random;
    MainForm form{random};
    FormControls &c = form.controls();
    LetterBoard &board = form.board();
};

// The same window shown on screen and active, the keyboard focus where it opens.
struct ShownFormFixture : FormFixture
{
    ShownFormFixture()
    {
        form.show();
        form.activateWindow();
    }

    // Whether the window is up: check it with QVERIFY before using the window.
    bool isUp() { return QTest::qWaitForWindowActive(&form); }
};
