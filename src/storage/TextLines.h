#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The conventions of Vorello's text files: lines ended by LF, CRLF or a lone CR, fields
// separated by TAB, fields numbered from 1, a missing field reading as empty.
namespace TextLines {

// Splits file content into lines. A terminator at the very end does not start another line.
// Each line is decoded as UTF-8; a line that is not valid UTF-8 is decoded as Latin-1 so that
// no character is lost or replaced.
QStringList split(const QByteArray& content);

// Reads a whole file into lines. Returns false (and no lines) when the file cannot be opened.
bool read(const QString& path, QStringList& lines);

// Field n (from 1) of a TAB-separated line; empty when the line has fewer fields.
QString field(const QString& line, int n);

// Encodes lines as UTF-8, each followed by LF.
QByteArray join(const QStringList& lines);

} // namespace TextLines

// Reads lines one at a time; past the last line it yields empty lines.
class LineReader
{
public:
    explicit LineReader(QStringList lines)
        : m_lines(std::move(lines))
    {
    }

    QString readLine() { return m_next < m_lines.size() ? m_lines.at(m_next++) : QString(); }
    bool atEnd() const { return m_next >= m_lines.size(); }
    int position() const { return m_next; }
    QStringList remaining() const { return m_lines.mid(m_next); }

private:
    QStringList m_lines;
    int m_next = 0;
};
