#include "plan/TaggedLinesFile.h"

#include "storage/DataFolder.h"
#include "storage/HeaderedLines.h"
#include "storage/TextLines.h"
#include "storage/UnreadableFiles.h"

namespace {

bool hasTerminator(const QByteArray& line)
{
    return line.endsWith('\n') || line.endsWith('\r');
}

} // namespace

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
    content = {};
    QByteArray bytes;
    const TextLines::ReadResult result = TextLines::readBytes(filePath(), bytes);
    if (result.status == TextLines::ReadResult::Status::Missing) {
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
    // Not ours to change: kept from every save while the program runs, like a file that could
    // not be read at all.
    UnreadableFiles::remember(filePath(),
        QStringLiteral("its first line is not \"%1\", so it is not a file Vorello wrote").arg(m_header));
    return ReadStatus::Foreign;
}

QByteArray TaggedLinesFile::serialise(const Content& content) const
{
    QByteArray out = content.headerLine.isEmpty() ? m_header.toUtf8() + '\n' : content.headerLine;
    // New lines end as the header does: a file written with CRLF stays so.
    const QByteArray usual = out.endsWith("\r\n") ? QByteArray("\r\n")
        : out.endsWith('\r')                      ? QByteArray("\r")
                                                  : QByteArray("\n");
    if (!content.lines.isEmpty() && !hasTerminator(out))
        out += usual;
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        const Line& line = content.lines.at(i);
        out += line.raw;
        if (!line.end.isEmpty())
            out += line.end;
        else if (!line.unended || i + 1 < content.lines.size())
            out += usual;
    }
    return out;
}

GuardedSave::Result TaggedLinesFile::save(const Content& content) const
{
    DataFolder::ensureExists();
    return GuardedSave::write(filePath(), serialise(content), content.inFile ? &content.fileBytes : nullptr);
}

QString TaggedLinesFile::unreadableMessage() const
{
    return TextLines::readFailureMessage(filePath(), UnreadableFiles::reason(filePath()));
}
