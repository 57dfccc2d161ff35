/*
 * Declares a page surface that owns its QPrinter and the one QPainter working on it for the
 * surface's whole life; isActive tells the caller whether that painter could start.
 */
#pragma once

#include "platform/PageSurface.h"

#include <QFont>
#include <QPainter>
#include <memory>

class QPrinter;

// Paints on a QPrinter in points, whatever the printer's resolution.
class QtPageSurface : public PageSurface
{
public:
    explicit QtPageSurface(std::unique_ptr<QPrinter> printer);
    ~QtPageSurface() override;

    bool isActive() const;

    void setFont(const QString& family, double pointSize) override;
    void setColor(const QColor& color) override;
    void setBold(bool bold) override;
    void setUnderline(bool underline) override;
    double lineHeight() const override;
    double textWidth(const QString& text) const override;
    void drawText(const QString& text, double x, double y) override;
    void nextPage() override;

private:
    void applyFont();

    // Declared before m_painter, so the painter is destroyed first; the destructor also ends it
    // explicitly.
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QFont m_font;
    double m_scale = 1.0; // device pixels per point
};
