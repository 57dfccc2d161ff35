/*
 * Walks a menu item's bytes line by line: the constructor consumes the header and keeps its second
 * field, then each next() decodes one ingredient line into the shared buffer and hands out views
 * of its first three fields.
 */
#include "storage/PlanningLineReader.h"

#include "storage/MenuItemFile.h"
#include "storage/TextLines.h"

PlanningLineReader::PlanningLineReader(const QByteArray& content)
    : m_lines(content)
{
    QByteArray header;
    if (m_lines.next(header)) {
        TextLines::decodeInto(header, m_text);
        // toString copies the field, because m_text is overwritten by the first ingredient line.
        m_feeds = TextLines::fieldView(m_text, 2).toString();
    }
}

bool PlanningLineReader::next(QStringView& ingredient, QStringView& portion, QStringView& unit)
{
    QByteArray line;
    // Stops at the line limit, the end of the bytes or the first empty line; the count rises only
    // for lines handed out.
    if (m_linesRead >= MenuItemFile::PlanningLineLimit || !m_lines.next(line) || line.isEmpty())
        return false;
    ++m_linesRead;
    TextLines::decodeInto(line, m_text);
    const QStringView text(m_text);
    ingredient = TextLines::fieldView(text, 1);
    portion = TextLines::fieldView(text, 2);
    unit = TextLines::fieldView(text, 3);
    return true;
}
