#include "editor/UserIngredientsFile.h"

#include "storage/DataFolder.h"
#include "storage/TextLines.h"

#include <QFileInfo>

namespace UserIngredientsFile {

QString fileName()
{
    return QStringLiteral("vorello-MyIngredients.plist");
}

QString filePath()
{
    return DataFolder::filePath(fileName());
}

QString header()
{
    return QStringLiteral("My Ingredients");
}

int Content::keptNameCount() const
{
    int count = 0;
    for (const QString& line : keptLines) {
        if (!line.isEmpty())
            ++count;
    }
    return count;
}

Content parse(const QStringList& lines)
{
    Content content;
    LineReader reader(lines);
    reader.readLine();
    while (content.names.size() < NameLimit && !reader.atEnd()) {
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

QStringList toLines(const QStringList& names, const QStringList& keptLines)
{
    QStringList lines;
    lines.reserve(names.size() + keptLines.size() + 1);
    lines.append(header());
    lines.append(names);
    lines.append(keptLines);
    return lines;
}

bool load(Content& content)
{
    content = {};
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return true;
    QStringList lines;
    if (!TextLines::read(path, lines))
        return false;
    content = parse(lines);
    content.fileLines = lines;
    return true;
}

SaveResult save(const QStringList& names, const QStringList& keptLines)
{
    DataFolder::ensureExists();
    return AtomicSave::writeLines(filePath(), toLines(names, keptLines));
}

} // namespace UserIngredientsFile
