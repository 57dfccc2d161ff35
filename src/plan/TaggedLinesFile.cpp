#include "plan/TaggedLinesFile.h"

#include "storage/DataFolder.h"
#include "storage/TextLines.h"
#include "storage/UnreadableFiles.h"

namespace {

QList<QByteArray> rawLines(const QByteArray& content)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content.at(i);
        if (c != '\n' && c != '\r')
            continue;
        lines.append(content.mid(start, i - start));
        if (c == '\r' && i + 1 < content.size() && content.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < content.size())
        lines.append(content.mid(start));
    return lines;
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
    Line line { tag, clean, {} };
    line.raw = (tag + QLatin1Char('\t') + clean).toUtf8();
    return line;
}

TaggedLinesFile::Content TaggedLinesFile::parse(const QByteArray& bytes, bool* foreign) const
{
    Content content;
    const QList<QByteArray> raw = rawLines(bytes);
    if (foreign)
        *foreign = false;
    if (raw.isEmpty())
        return content;
    const QString header = TextLines::split(raw.first()).value(0);
    if (TextLines::field(header, 1) != m_header) {
        if (foreign)
            *foreign = true;
        return content;
    }
    content.headerLine = raw.first();
    QList<Line>& lines = content.lines;
    lines.reserve(raw.size() - 1);
    for (qsizetype i = 1; i < raw.size(); ++i) {
        Line line;
        line.raw = raw.at(i);
        const QString text = TextLines::split(line.raw).value(0);
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab > 0) {
            line.tag = text.left(tab);
            line.value = text.mid(tab + 1);
        }
        lines.append(std::move(line));
    }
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
    QByteArray out = content.headerLine.isEmpty() ? m_header.toUtf8() : content.headerLine;
    out += '\n';
    for (const Line& line : content.lines) {
        out += line.raw;
        out += '\n';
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
