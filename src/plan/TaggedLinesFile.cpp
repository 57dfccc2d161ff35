/*
 * Reads, parses, rebuilds and saves a headered file of tag TAB value lines through the storage
 * helpers. read loads the bytes and parse splits everything after the header into Line records,
 * each keeping its raw bytes and its own terminator. The Content that read fills keeps the file's
 * bytes as read, and save hands them to GuardedSave as the file it expects to find. makeLine
 * builds new lines whose raw bytes are the UTF-8 of tag, TAB and value, and serialise joins header
 * and lines back into bytes.
 */
#include "plan/TaggedLinesFile.h"

#include "storage/DataFolder.h"
#include "storage/HeaderedLines.h"
#include "storage/TextLines.h"
#include "storage/UnreadableFiles.h"

TaggedLinesFile::TaggedLinesFile(QString fileName, QString header)
    : m_fileName(std::move(fileName))
    , m_header(std::move(header))
{
}

QString TaggedLinesFile::filePath() const
{
    return DataFolder::filePath(m_fileName);
}

TaggedLinesFile::Line TaggedLinesFile::makeLine(const QString& tag, const QString& value)
{
    // A value never carries a line break or a TAB into the file.
    QString clean = value;
    // Each break or TAB becomes one blank, so the length stays the same: "a\tb" becomes "a b", and
    // a later parse finds the tag's TAB as the first one on the line.
    for (QChar& c : clean) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    Line line;
    line.tag = tag;
    line.value = clean;
    line.raw = (tag + QLatin1Char('\t') + clean).toUtf8();
    return line;
}

TaggedLinesFile::Line TaggedLinesFile::makeLine(const QString& tag, const QStringList& values)
{
    QStringList fields;
    fields.reserve(values.size());
    for (const QString& value : values)
        fields.append(makeLine(tag, value).value);
    Line line = makeLine(tag, QString());
    line.value = fields.join(QLatin1Char('\t'));
    line.raw = (tag + QLatin1Char('\t') + line.value).toUtf8();
    return line;
}

TaggedLinesFile::Content TaggedLinesFile::parse(const QByteArray& bytes, bool* foreign) const
{
    Content content;
    const HeaderedLines::Outcome outcome = HeaderedLines::split(
        bytes, m_header, content.headerLine, [&content](const QByteArray& raw, const QByteArray& end) {
            Line parsed;
            parsed.raw = raw;
            parsed.end = end;
            parsed.unended = end.isEmpty();
            const QString text = TextLines::split(parsed.raw).value(0);
            const qsizetype tab = text.indexOf(QLatin1Char('\t'));
            // The test is tab > 0, not >= 0: a line with no TAB, or one that starts with a TAB,
            // gets no tag and is kept only as its raw bytes.
            if (tab > 0) {
                parsed.tag = text.left(tab);
                parsed.value = text.mid(tab + 1);
            }
            content.lines.append(std::move(parsed));
        });
    if (foreign)
        *foreign = outcome == HeaderedLines::Outcome::Foreign;
    return content;
}

TaggedLinesFile::ReadStatus TaggedLinesFile::read(Content& content) const
{
    // Reset first, so an Unreadable return leaves an empty content with inFile false.
    content = {};
    QByteArray bytes;
    const TextLines::ReadResult result = TextLines::readBytes(filePath(), bytes);
    if (result.status == TextLines::ReadResult::Status::Missing) {
        // A missing file counts as read and empty; inFile true makes save pass the empty fileBytes
        // as what it expects to find on disk.
        content.inFile = true;
        return ReadStatus::Ok;
    }
    if (!result.ok())
        return ReadStatus::Unreadable;
    bool foreign = false;
    content = parse(bytes, &foreign);
    if (!foreign) {
        content.fileBytes = bytes;
        content.inFile = true;
        return ReadStatus::Ok;
    }
    // A Foreign content keeps its parsed lines, but inFile stays false, so a later save passes no
    // expected bytes.
    HeaderedLines::rememberForeign(filePath(), m_header);
    return ReadStatus::Foreign;
}

QByteArray TaggedLinesFile::serialise(const Content& content) const
{
    return HeaderedLines::join(content.headerLine, m_header, content.lines);
}

GuardedSave::Result TaggedLinesFile::save(const Content& content) const
{
    DataFolder::ensureExists();
    // A content that was not read from the file (inFile false) passes nullptr instead of expected
    // bytes.
    return GuardedSave::write(filePath(), serialise(content), content.inFile ? &content.fileBytes : nullptr);
}

QString TaggedLinesFile::unreadableMessage() const
{
    return TextLines::readFailureMessage(filePath(), UnreadableFiles::reason(filePath()));
}
