#pragma once

#include "controlarray.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <stdexcept>
#include <vector>

// Every control the window builder made, found by its name and index.
class ControlRegistry
{
public:
    void add(const QString &name, int index, QObject *control);
    QObject *find(const QString &name, int index) const;
    // By the name as the handlers write it: "Frame1", "Label2(3)".
    QObject *named(const QString &nameAndIndex) const
    {
        return controls_.value(nameAndIndex, nullptr);
    }

    template <typename Control>
    Control &single(const QString &name) const
    {
        return checked<Control>(find(name, -1), name, -1);
    }

    // Elements 0, 1, 2, … of the array, up to the first index that is missing.
    template <typename Control>
    ControlArray<Control> array(const QString &name) const
    {
        std::vector<Control *> elements;
        for (int index = 0; QObject *control = find(name, index); ++index)
            elements.push_back(&checked<Control>(control, name, index));
        if (elements.empty())
            throw std::logic_error("the window has no control array " + name.toStdString());
        return ControlArray<Control>(name, std::move(elements));
    }

private:
    static QString key(const QString &name, int index);

    template <typename Control>
    static Control &checked(QObject *control, const QString &name, int index)
    {
        auto *typed = qobject_cast<Control *>(control);
        if (typed == nullptr)
            throw std::logic_error("the window has no control " + key(name, index).toStdString()
                                   + " of the expected kind");
        return *typed;
    }

    QHash<QString, QObject *> controls_;
};
