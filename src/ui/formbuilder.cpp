/*
 * Turns the rows of a layout table into child widgets and returns a registry of them. Each row
 * finds its container, is expanded into its run of elements, and each element is made, shown or
 * hidden, then registered. Containers are looked up in the registry being filled, so a frame's row
 * must come before the rows it holds.
 */
#include "formbuilder.h"

#include "colorbutton.h"
#include "frame.h"
#include "label.h"
#include "listbox.h"
#include "optionbutton.h"
#include "textpanel.h"

#include <QFile>

#include <stdexcept>

namespace {

QString loadResourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the resource " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

TwipRect placeOf(const ControlRow &row, int element)
{
    // With left 100 and leftStep 50, element 2 lies at 200; the top is the same for the whole run.
    return TwipRect{static_cast<double>(row.left + element * row.leftStep),
                    static_cast<double>(row.top), static_cast<double>(row.width),
                    static_cast<double>(row.height)};
}

// A new control of the kind in `container`, at its place and in its background colour.
template <typename Kind>
Kind *placed(QWidget *container, const ControlRow &row, const TwipRect &place)
{
    // The container owns the control as its Qt parent; the registry only holds a pointer to it.
    auto *control = new Kind(container);
    control->setPlace(place);
    control->setBackColor(row.back);
    return control;
}

QWidget *makeControl(const ControlRow &row, QWidget *container, const TwipRect &place)
{
    const QString text = QString::fromUtf16(row.text);
    switch (row.kind) {
    case ControlKind::Label: {
        auto *label = placed<Label>(container, row, place);
        label->setCaption(text);
        label->setCentred((row.options & Centred) != 0);
        return label;
    }
    case ControlKind::Frame: {
        auto *frame = placed<Frame>(container, row, place);
        frame->setCaption(text);
        frame->setBorder((row.options & Borderless) == 0);
        return frame;
    }
    case ControlKind::ListBox: {
        auto *list = placed<ListBox>(container, row, place);
        // Runs of blanks make no empty items, and an item cannot itself contain a blank.
        for (const QString &item : text.split(u' ', Qt::SkipEmptyParts))
            list->appendItem(item);
        return list;
    }
    case ControlKind::OptionButton: {
        auto *option = placed<OptionButton>(container, row, place);
        option->setText(text);
        return option;
    }
    case ControlKind::ColorButton:
        return placed<ColorButton>(container, row, place);
    case ControlKind::TextPanel: {
        auto *panel = placed<TextPanel>(container, row, place);
        panel->setText(loadResourceText(text));
        return panel;
    }
    }
    // Reached only when the kind matches no case, since every case returns.
    throw std::logic_error("unknown kind of control");
}

} // namespace

ControlRegistry buildControls(QWidget &form, const std::vector<ControlRow> &layout)
{
    ControlRegistry registry;
    for (const ControlRow &row : layout) {
        const QString container = QString::fromLatin1(row.container);
        // An index of -1 leaves the name as written, so "Frame1(2)" would also find an array
        // element. A name not yet registered gives null and ends the build below.
        QWidget *parent = container == u"MainForm"
                              ? &form
                              : qobject_cast<QWidget *>(registry.find(container, -1));
        if (parent == nullptr)
            throw std::logic_error("no container " + container.toStdString() + " for " + row.name);
        for (int element = 0; element < row.count; ++element) {
            QWidget *control = makeControl(row, parent, placeOf(row, element));
            control->setVisible((row.options & Invisible) == 0);
            // Index 4 with a count of 3 registers 4, 5 and 6. A lone control keeps -1 for every
            // element, so a count above 1 makes add() throw on the second.
            const int index = row.index < 0 ? -1 : row.index + element;
            registry.add(QString::fromLatin1(row.name), index, control);
        }
    }
    return registry;
}
