#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

class QString;

// The layout shared by Vorello's own text files: a header line whose first field names the file,
// then lines each kept with the terminator it had, so that lines a reader does not understand
// go back byte for byte.
namespace HeaderedLines {

enum class Outcome
{
    Empty, // no bytes at all: a file of ours that holds nothing yet
    Foreign, // the first line does not name the file
    Ours,
};

// Splits `bytes`. On Ours, `headerLine` is the header as read (a byte-order mark before it and
// its terminator included) and `eachLine` gets every further line without its terminator, and
// the terminator (empty for a last line without one).
Outcome split(const QByteArray& bytes, const QString& header, QByteArray& headerLine,
    const std::function<void(const QByteArray& raw, const QByteArray& end)>& eachLine);

// The end new lines take: the header's, so that a file written with CRLF stays so.
QByteArray usualEnd(const QByteArray& headerLine);

// Keeps the file at `path`, whose first line does not name it, from every save while the program
// runs, like a file that could not be read at all.
void rememberForeign(const QString& path, const QString& header);

// The file again: the header as read (or `header` for a new file), then every line with its own
// end. A line without one takes the usual end, unless it was read as the file's last line
// without one and still is the last. `Line` has `raw`, `end` and `unended` as `split` gave them.
template<typename Line>
QByteArray join(const QByteArray& headerLine, const QString& header, const QList<Line>& lines)
{
    QByteArray out = headerLine.isEmpty() ? header.toUtf8() + '\n' : headerLine;
    const QByteArray usual = usualEnd(out);
    if (!lines.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
        out += usual;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines.at(i);
        out += line.raw;
        if (!line.end.isEmpty())
            out += line.end;
        else if (!line.unended || i + 1 < lines.size())
            out += usual;
    }
    return out;
}

} // namespace HeaderedLines
