#pragma once

#include "values/twips.h"

// Gives a Qt widget a place in twips. The twips are the truth and read back exactly; the
// widget's pixel geometry follows from them.
template <typename QtWidget>
class TwipPlaced : public QtWidget
{
public:
    using QtWidget::QtWidget;

    double left() const { return place_.left; }
    double top() const { return place_.top; }
    double width() const { return place_.width; }
    double height() const { return place_.height; }
    TwipRect place() const { return place_; }

    void setLeft(double twips) { place_.left = twips; applyPlace(); }
    void setTop(double twips) { place_.top = twips; applyPlace(); }
    void setWidth(double twips) { place_.width = twips; applyPlace(); }
    void setHeight(double twips) { place_.height = twips; applyPlace(); }
    void setPlace(const TwipRect &place) { place_ = place; applyPlace(); }

private:
    void applyPlace() { QtWidget::setGeometry(place_.toPixels()); }

    TwipRect place_;
};
