#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Controls that share one name and are told apart by a 16-bit index. Every access checks the
// index: a wrong one throws std::out_of_range naming the array, so nothing reads out of bounds.
template <typename Control>
class ControlArray
{
public:
    ControlArray(const QString &name, std::vector<Control *> elements)
        : name_(name),
          elements_(std::move(elements))
    {}

    Control &operator()(std::int16_t index) const
    {
        if (index < 0 || index >= count())
            throw std::out_of_range(name_.toStdString() + "(" + std::to_string(index)
                                    + ") does not exist: the array holds elements 0 to "
                                    + std::to_string(count() - 1));
        return *elements_[static_cast<std::size_t>(index)];
    }

    std::int16_t count() const { return static_cast<std::int16_t>(elements_.size()); }
    const QString &name() const { return name_; }

    // Creates element `index` as a copy of element 0. Elements are created in order, so the
    // index must be the next free one.
    Control &load(std::int16_t index)
    {
        if (index != count())
            throw std::out_of_range(name_.toStdString() + "(" + std::to_string(index)
                                    + ") cannot be created: the next free index is "
                                    + std::to_string(count()));
        elements_.push_back(Control::createCopy((*this)(0)));
        return *elements_.back();
    }

private:
    QString name_;
    std::vector<Control *> elements_;
};
