/*
 * Records each line's bytes under its decoded text; a Writer hands them back in recording order,
 * one per request, counting the uses of each text separately.
 */
#include "storage/OriginalLines.h"

void OriginalLines::add(const QString& text, const QByteArray& bytes)
{
    m_bytes[text].append(bytes);
}

QByteArray OriginalLines::Writer::bytes(const QString& text, const QByteArray& written)
{
    if (!m_lines.m_bytes.isEmpty()) {
        const auto found = m_lines.m_bytes.constFind(text);
        if (found != m_lines.m_bytes.constEnd()) {
            int& used = m_used[text];
            // Once a text's recorded bytes are used up, further lines of that text get the freshly
            // written bytes.
            if (used < found->size())
                return found->at(used++);
        }
    }
    return written;
}
