/*
 * Writes each drawn text, with the font state set before it and the record's current page count,
 * into a record shared with the print service. Destroying the surface marks the job finished.
 */
#include "RecordingPageSurface.h"

RecordingPageSurface::RecordingPageSurface(std::shared_ptr<Record> record, double lineHeight)
    : m_record(std::move(record))
    , m_lineHeight(lineHeight)
{
}

RecordingPageSurface::~RecordingPageSurface()
{
    m_record->finished = true;
}

void RecordingPageSurface::setFont(const QString& family, double pointSize)
{
    m_family = family;
    m_pointSize = pointSize;
}

void RecordingPageSurface::drawText(const QString& text, double x, double y)
{
    m_record->texts.append(
        { text, x, y, m_record->pages, m_family, m_pointSize, m_color, m_bold, m_underline });
}
