/*
 * Splits a file in the shared headered layout, tells whether its first line names it, and derives
 * the line end new lines take; rememberForeign records a file whose header names something else,
 * so that it is kept from saves.
 */
#include "storage/HeaderedLines.h"

#include "storage/ByteLines.h"
#include "storage/TextLines.h"
#include "storage/UnreadableFiles.h"

namespace {

const char ByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

namespace HeaderedLines {

Outcome split(const QByteArray& bytes, const QString& header, QByteArray& headerLine,
    const std::function<void(const QByteArray& raw, const QByteArray& end)>& eachLine)
{
    headerLine.clear();
    ByteLines lines(bytes);
    QByteArray line;
    // A file of a byte-order mark alone has an empty first line: not the header.
    if (!lines.next(line) && bytes.isEmpty())
        return Outcome::Empty;
    // The first field of the decoded first line must equal the header exactly, or the file is
    // Foreign.
    if (TextLines::field(TextLines::decode(line), 1) != header)
        return Outcome::Foreign;
    // The header keeps the byte-order mark and its own terminator, so that join writes it back as
    // it was read.
    headerLine
        = (bytes.startsWith(ByteOrderMark) ? QByteArray(ByteOrderMark) : QByteArray()) + line + lines.end();
    while (lines.next(line)) {
        const QByteArray end = lines.end();
        // Copies: the lines outlive the bytes they were read from.
        eachLine(QByteArray(line.constData(), line.size()), QByteArray(end.constData(), end.size()));
    }
    return Outcome::Ours;
}

QByteArray usualEnd(const QByteArray& headerLine)
{
    // A header without any terminator, as in a file of one line, gives "\n".
    return headerLine.endsWith("\r\n") ? QByteArray("\r\n")
        : headerLine.endsWith('\r')    ? QByteArray("\r")
                                       : QByteArray("\n");
}

void rememberForeign(const QString& path, const QString& header)
{
    UnreadableFiles::remember(
        path, QStringLiteral("its first line is not \"%1\", so it is not a file Vorello wrote").arg(header));
}

} // namespace HeaderedLines
