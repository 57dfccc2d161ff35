#include "storage/NameListFile.h"

#include "storage/DataFolder.h"
#include "storage/TextLines.h"

#include <QFileInfo>

NameListFile::NameListFile(QString fileName, QString header, int limit)
    : m_fileName(std::move(fileName))
    , m_header(std::move(header))
    , m_limit(limit)
{
}

int NameListFile::Content::keptNameCount() const
{
    int count = 0;
    for (const QString& line : keptLines) {
        if (!line.isEmpty())
            ++count;
    }
    return count;
}

QString NameListFile::filePath() const
{
    return DataFolder::filePath(m_fileName);
}

NameListFile::Content NameListFile::parse(const QStringList& lines) const
{
    Content content;
    LineReader reader(lines);
    reader.readLine();
    while (content.names.size() < m_limit && !reader.atEnd()) {
        const QString line = reader.readLine();
        if (line.isEmpty()) {
            content.keptLines.append(line);
            break;
        }
        content.names.append(line);
    }
    content.keptLines.append(reader.remaining());
    // Empty lines alone at the end keep nothing worth writing back.
    if (content.keptNameCount() == 0)
        content.keptLines.clear();
    return content;
}

QStringList NameListFile::toLines(const QStringList& names, const QStringList& keptLines) const
{
    QStringList lines;
    lines.reserve(names.size() + keptLines.size() + 1);
    lines.append(m_header);
    lines.append(names);
    lines.append(keptLines);
    return lines;
}

bool NameListFile::read(Content& content) const
{
    content = {};
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return true;
    QStringList lines;
    if (!TextLines::read(path, lines))
        return false;
    content = parse(lines);
    content.fileLines = std::move(lines);
    return true;
}

SaveResult NameListFile::save(const QStringList& names, const QStringList& keptLines) const
{
    DataFolder::ensureExists();
    return AtomicSave::writeLines(filePath(), toLines(names, keptLines));
}
