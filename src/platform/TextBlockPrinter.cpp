#include "platform/TextBlockPrinter.h"

#include <QRegularExpression>

TextBlockPrinter::TextBlockPrinter(const QString& text, double blockWidth)
    : m_blockWidth(blockWidth)
{
    if (text.isEmpty())
        return;
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
    plain.replace(QLatin1Char('\t'), QLatin1String("    "));
    m_paragraphs = plain.split(QLatin1Char('\n'));
}

bool TextBlockPrinter::hasMore() const
{
    return m_paragraph < m_paragraphs.size();
}

int TextBlockPrinter::lineLength(const PageSurface& page) const
{
    const QString& paragraph = m_paragraphs.at(m_paragraph);
    const int rest = paragraph.size() - m_offset;
    if (page.textWidth(paragraph.mid(m_offset)) <= m_blockWidth)
        return rest;

    // The longest prefix that fits, found by halving: the width grows with the length.
    int low = 1;
    int high = rest;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (page.textWidth(paragraph.mid(m_offset, middle)) <= m_blockWidth)
            low = middle;
        else
            high = middle - 1;
    }
    // Break after the last blank of that prefix or the blank right behind it, when there is
    // one; the blank goes with this line, so the next one does not start with it.
    const int blank = paragraph.lastIndexOf(QLatin1Char(' '), m_offset + low);
    if (blank >= m_offset)
        return blank - m_offset + 1;
    return low;
}

void TextBlockPrinter::drawBlock(PageSurface& page, double x, double y, double blockHeight)
{
    const double lineHeight = page.lineHeight() > 0 ? page.lineHeight() : 1.0;
    double top = y;
    bool first = true;
    // Every block holds at least one line, so a line higher than the block cannot stall the job.
    while (hasMore() && (first || top + lineHeight <= y + blockHeight)) {
        first = false;
        const QString& paragraph = m_paragraphs.at(m_paragraph);
        const int length = lineLength(page);
        QString line = paragraph.mid(m_offset, length);
        while (line.endsWith(QLatin1Char(' ')) && line.size() > 1)
            line.chop(1);
        // The baseline sits at about four fifths of the line's height.
        page.drawText(line, x, top + lineHeight * 0.8);
        top += lineHeight;
        m_offset += length;
        if (m_offset >= paragraph.size()) {
            ++m_paragraph;
            m_offset = 0;
        }
    }
}
