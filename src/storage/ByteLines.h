#pragma once

#include <QByteArray>
#include <algorithm>
#include <cstring>

// Walks the lines of file content without copying them: lines ended by LF, CRLF or a lone CR;
// a terminator at the very end does not start another line; a UTF-8 byte-order mark is skipped
// at the very start of the content only. Each line handed out refers into the content, which
// must outlive it; so does its ending, for writers that give each line back the ending it had.
class ByteLines
{
public:
    explicit ByteLines(const QByteArray& content)
        : m_data(content.constData())
        , m_size(content.size())
        , m_position(content.startsWith("\xEF\xBB\xBF") ? 3 : 0)
    {
    }

    // The next line into `line`; false when there is none.
    bool next(QByteArray& line)
    {
        if (m_position >= m_size)
            return false;
        const qsizetype start = m_position;
        const qsizetype end = std::min(nextOf('\n', m_nextLf, start), nextOf('\r', m_nextCr, start));
        line = QByteArray::fromRawData(m_data + start, end - start);
        m_endStart = end;
        m_position = std::min(end + 1, m_size);
        if (end < m_size && m_data[end] == '\r' && end + 1 < m_size && m_data[end + 1] == '\n')
            ++m_position;
        return true;
    }

    // The ending of the line last handed out: LF, CRLF or CR; empty for a last line without one.
    QByteArray end() const { return QByteArray::fromRawData(m_data + m_endStart, m_position - m_endStart); }

    bool skip()
    {
        QByteArray line;
        return next(line);
    }

private:
    // Where the next `c` at or after `from` stands (m_size for none). Each kind of line end is
    // searched for again only once the one found before has been passed, so content with CR ends
    // only is not searched to its end for an LF at every line.
    qsizetype nextOf(char c, qsizetype& found, qsizetype from) const
    {
        if (found < from) {
            const void* at = std::memchr(m_data + from, c, static_cast<size_t>(m_size - from));
            found = at ? static_cast<const char*>(at) - m_data : m_size;
        }
        return found;
    }

    const char* m_data;
    qsizetype m_size;
    qsizetype m_position;
    qsizetype m_endStart = 0;
    qsizetype m_nextLf = -1;
    qsizetype m_nextCr = -1;
};
