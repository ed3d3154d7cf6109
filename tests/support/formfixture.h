#pragma once

#include "app/mainform.h"
#include "sequencerandom.h"

// A list's items, top to bottom.
inline QStringList itemsOf(const ListBox &list)
{
    QStringList texts;
    for (int i = 0; i < list.itemCount(); ++i)
        texts << list.itemText(i);
    return texts;
}

// A loaded window whose timer is stopped, so that only the test's own ticks happen.
struct FormFixture
{
    FormFixture()
    {
        form.Form_Load();
        c.Timer1.setEnabled(false);
    }

    SequenceRandom random;
    MainForm form{random};
    FormControls &c = form.controls();
    LetterBoard &board = form.board();
};
