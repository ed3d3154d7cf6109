#pragma once

#include "listbox.h"

#include <QStringList>

// A list's items, top to bottom.
inline QStringList itemsOf(const ListBox &list)
{
    QStringList texts;
    for (int i = 0; i < list.itemCount(); ++i)
        texts << list.itemText(i);
    return texts;
}
