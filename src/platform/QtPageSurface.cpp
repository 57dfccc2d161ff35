/*
 * Draws text on a QPrinter in points. Every coordinate passed in is multiplied by the printer's
 * device pixels per point, and every measurement is divided back by it, so callers never deal with
 * the printer's resolution. The current font lives in m_font and is pushed to the painter after
 * each change. The painter starts on the printer in the constructor and ends in the destructor,
 * which finishes the job.
 */
#include "platform/QtPageSurface.h"

#include "platform/FontSubstitution.h"

#include <QFontMetricsF>
#include <QPrinter>

QtPageSurface::QtPageSurface(std::unique_ptr<QPrinter> printer)
    : m_printer(std::move(printer))
{
    m_painter.begin(m_printer.get());
    // For example, a 1200 dpi printer gives 1200 / 72 ≈ 16.7 device pixels per point.
    m_scale = m_printer->resolution() / 72.0;
    m_painter.setPen(Qt::black);
}

QtPageSurface::~QtPageSurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool QtPageSurface::isActive() const
{
    return m_painter.isActive();
}

void QtPageSurface::applyFont()
{
    m_painter.setFont(m_font);
}

void QtPageSurface::setFont(const QString& family, double pointSize)
{
    m_font.setFamily(FontSubstitution::face(family));
    m_font.setPointSizeF(pointSize);
    applyFont();
}

void QtPageSurface::setColor(const QColor& color)
{
    m_painter.setPen(color);
}

void QtPageSurface::setBold(bool bold)
{
    m_font.setBold(bold);
    applyFont();
}

void QtPageSurface::setUnderline(bool underline)
{
    m_font.setUnderline(underline);
    applyFont();
}

double QtPageSurface::lineHeight() const
{
    return QFontMetricsF(m_font, m_printer.get()).height() / m_scale;
}

double QtPageSurface::textWidth(const QString& text) const
{
    return QFontMetricsF(m_font, m_printer.get()).horizontalAdvance(text) / m_scale;
}

void QtPageSurface::drawText(const QString& text, double x, double y)
{
    m_painter.drawText(QPointF(x * m_scale, y * m_scale), text);
}

void QtPageSurface::nextPage()
{
    m_printer->newPage();
}
