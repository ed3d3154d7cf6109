/*
 * Keeps controls in one hash under a single string key, so a control added by name and index is
 * also found by its written name.
 */
#include "controlregistry.h"

void ControlRegistry::add(const QString &name, int index, QObject *control)
{
    const QString k = key(name, index);
    if (controls_.contains(k))
        throw std::logic_error("the window already has a control " + k.toStdString());
    controls_.insert(k, control);
}

QObject *ControlRegistry::find(const QString &name, int index) const
{
    return controls_.value(key(name, index), nullptr);
}

QString ControlRegistry::key(const QString &name, int index)
{
    // "Label2" with index 3 becomes "Label2(3)".
    return index < 0 ? name : name + u'(' + QString::number(index) + u')';
}
