#pragma once

#include "encodedcolor.h"
#include "twips.h"

#include <QApplication>

// What every control of the window has: a place in twips, kept exactly and read back as set,
// with the pixel geometry following from it; and a text and a background colour, stored and
// compared as encoded values. A control class adds only what is its own.
template <typename QtWidget>
class Control : public QtWidget
{
public:
    using QtWidget::QtWidget;

    double leftTwips() const { return place_.left; }
    double topTwips() const { return place_.top; }
    double widthTwips() const { return place_.width; }
    double heightTwips() const { return place_.height; }
    TwipRect place() const { return place_; }

    // clang-format off
    void setLeftTwips(double twips) { place_.left = twips; applyPlace(); }
    void setTopTwips(double twips) { place_.top = twips; applyPlace(); }
    void setWidthTwips(double twips) { place_.width = twips; applyPlace(); }
    void setHeightTwips(double twips) { place_.height = twips; applyPlace(); }
    void setPlace(const TwipRect &place) { place_ = place; applyPlace(); }
    // clang-format on

    EncodedColor foreColor() const { return foreColor_; }
    void setForeColor(EncodedColor color)
    {
        if (color == foreColor_)
            return;
        foreColor_ = color;
        colorsChanged();
    }
    EncodedColor backColor() const { return backColor_; }
    void setBackColor(EncodedColor color)
    {
        if (color == backColor_)
            return;
        backColor_ = color;
        colorsChanged();
    }

    // The one rule for system colours: they resolve against the style's own palette for this
    // kind of widget, never against a palette the control has been given.
    QColor screenColor(EncodedColor color) const
    {
        return toScreenColor(color, QApplication::palette(this));
    }

protected:
    // A control that paints its colours itself repaints; one that shows them through Qt's
    // palette sets that palette instead.
    virtual void colorsChanged() { QtWidget::update(); }
    void initColors(EncodedColor fore, EncodedColor back)
    {
        foreColor_ = fore;
        backColor_ = back;
    }

private:
    void applyPlace() { QtWidget::setGeometry(place_.toPixels()); }

    TwipRect place_;
    EncodedColor foreColor_ = ButtonTextColor;
    EncodedColor backColor_ = WindowColor;
};
