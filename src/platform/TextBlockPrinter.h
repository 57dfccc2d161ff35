#pragma once

#include "platform/PageSurface.h"

#include <QString>
#include <QStringList>

// Lays a plain text out in blocks of a fixed width, one block per page, wrapping at blanks
// (a word wider than the block is cut where it no longer fits). Lines are measured with the
// page's current font when each block is drawn, so the caller sets the font first.
class TextBlockPrinter
{
public:
    TextBlockPrinter(const QString& text, double blockWidth);

    bool hasMore() const;
    // Draws the lines that fit into blockHeight, the first line's top at y.
    void drawBlock(PageSurface& page, double x, double y, double blockHeight);

private:
    // The part of m_paragraphs[m_paragraph] from m_offset that fits one line.
    int lineLength(const PageSurface& page) const;

    QStringList m_paragraphs;
    double m_blockWidth;
    int m_paragraph = 0;
    int m_offset = 0;
};
