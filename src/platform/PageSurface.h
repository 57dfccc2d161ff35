#pragma once

#include <QColor>
#include <QString>

// A page to print on. Coordinates are points from the top left corner of the printable
// area; y is the baseline of the text.
class PageSurface
{
public:
    virtual ~PageSurface() = default;

    virtual void setFont(const QString& family, double pointSize) = 0;
    virtual void setColor(const QColor& color) = 0;
    virtual void setBold(bool bold) = 0;
    virtual void setUnderline(bool underline) = 0;
    // Height of a line of the current font, in points.
    virtual double lineHeight() const = 0;
    // Width of the text in the current font, in points.
    virtual double textWidth(const QString& text) const = 0;
    virtual void drawText(const QString& text, double x, double y) = 0;
    virtual void nextPage() = 0;
};
