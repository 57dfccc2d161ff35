#include "storage/NameListFile.h"

#include "storage/ByteLines.h"
#include "storage/DataFolder.h"

#include <QSet>
#include <algorithm>
#include <cstring>

namespace {

// At most how many names a file of LF or CRLF ends holds: its line feeds up to its first empty
// line, so that a damaged file of nothing but line ends asks for no room.
qsizetype namesAtMost(const QByteArray& bytes)
{
    qsizetype count = 0;
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at))))) {
        ++count;
        ++at;
        if (at < end && (*at == '\n' || (*at == '\r' && at + 1 < end && at[1] == '\n')))
            break;
    }
    return count;
}

} // namespace

NameListFile::NameListFile(QString fileName, QString header, int limit)
    : m_fileName(std::move(fileName))
    , m_header(std::move(header))
    , m_limit(limit)
{
}

int NameListFile::Content::keptNameCount() const
{
    int count = 0;
    for (const QByteArray& line : keptLines) {
        if (!line.isEmpty())
            ++count;
    }
    return count;
}

QString NameListFile::filePath() const
{
    return DataFolder::filePath(m_fileName);
}

NameListFile::Content NameListFile::parse(const QByteArray& bytes) const
{
    Content content;
    content.fileBytes = bytes;
    const bool ascii = TextLines::isAscii(bytes);
    // Room for every line at once: a catalogue of thousands of rows grows in one step.
    content.names.reserve(std::min<qsizetype>(namesAtMost(bytes), m_limit));
    ByteLines lines(bytes);
    lines.skip(); // the header
    QByteArray line;
    bool haveLine = lines.next(line);
    // The texts of lines whose bytes writing the text would not give back (an old 8-bit
    // encoding, bytes that are no UTF-8).
    QSet<QString> oddTexts;
    while (content.names.size() < m_limit && haveLine) {
        if (line.isEmpty()) {
            content.keptLines.append(QByteArray());
            haveLine = lines.next(line);
            break;
        }
        // An all-ASCII file reads as Latin-1 without asking each line again.
        QString name = ascii ? QString::fromLatin1(line.constData(), line.size()) : TextLines::decode(line);
        if (!ascii && !TextLines::isAscii(line) && name.toUtf8() != line)
            oddTexts.insert(name);
        content.names.append(std::move(name));
        haveLine = lines.next(line);
    }
    // Every line of such a text keeps its bytes, in their order (two lines of one text may have
    // different bytes); a line of any other text is what writing its text gives anyway.
    if (!oddTexts.isEmpty()) {
        ByteLines again(bytes);
        again.skip();
        for (const QString& name : std::as_const(content.names)) {
            again.next(line);
            if (oddTexts.contains(name))
                content.originals.add(name, QByteArray(line.constData(), line.size()));
        }
    }
    for (; haveLine; haveLine = lines.next(line))
        content.keptLines.append(QByteArray(line.constData(), line.size()));
    // Empty lines alone at the end keep nothing worth writing back.
    if (content.keptNameCount() == 0)
        content.keptLines.clear();
    return content;
}

QByteArray NameListFile::toBytes(const QStringList& names, const Content& source) const
{
    if (source.holds(names))
        return source.fileBytes;
    QList<QByteArray> lines;
    lines.reserve(names.size() + source.keptLines.size() + 1);
    lines.append(m_header.toUtf8());
    OriginalLines::Writer writer(source.originals);
    for (const QString& name : names) {
        QString line = name;
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines.append(writer.bytes(line, line.toUtf8()));
    }
    lines += source.keptLines;
    return TextLines::joinBytes(lines);
}

TextLines::ReadResult NameListFile::read(Content& content) const
{
    content = {};
    QByteArray bytes;
    const TextLines::ReadResult result = TextLines::readBytes(filePath(), bytes);
    if (result.ok()) {
        content = parse(bytes);
        content.inFile = true;
    }
    return result;
}

GuardedSave::Result NameListFile::save(const QStringList& names, Content& content) const
{
    DataFolder::ensureExists();
    const QByteArray bytes = toBytes(names, content);
    const GuardedSave::Result result
        = GuardedSave::write(filePath(), bytes, content.inFile ? &content.fileBytes : nullptr);
    if (result.ok && result.written) {
        content.names = names;
        content.fileBytes = bytes;
        content.inFile = true;
    }
    return result;
}
