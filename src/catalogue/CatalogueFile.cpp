#include "catalogue/CatalogueFile.h"

#include "storage/DataFolder.h"
#include "storage/TextLines.h"

#include <QFileInfo>

namespace CatalogueFile {

QString fileName()
{
    return QStringLiteral("vorello-MealChoices.plist");
}

QString filePath()
{
    return DataFolder::filePath(fileName());
}

QString header()
{
    return QStringLiteral("Meal Choices");
}

int Content::keptRowCount() const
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
    while (content.rows.size() < RowLimit && !reader.atEnd()) {
        const QString line = reader.readLine();
        if (line.isEmpty()) {
            content.keptLines.append(line);
            break;
        }
        content.rows.append(line);
    }
    content.keptLines.append(reader.remaining());
    // An empty line that only ends the file keeps nothing worth writing back.
    if (content.keptRowCount() == 0)
        content.keptLines.clear();
    return content;
}

QStringList toLines(const QStringList& rows, const QStringList& keptLines)
{
    QStringList lines;
    lines.reserve(rows.size() + keptLines.size() + 1);
    lines.append(header());
    lines.append(rows);
    lines.append(keptLines);
    return lines;
}

SaveResult load(Content& content)
{
    content = {};
    const QString path = filePath();
    if (!QFileInfo::exists(path)) {
        DataFolder::ensureExists();
        const SaveResult created = AtomicSave::writeLines(path, { header() });
        if (!created.ok)
            return created;
    }
    QStringList lines;
    if (!TextLines::read(path, lines))
        return { false, QStringLiteral("the file cannot be read") };
    content = parse(lines);
    return {};
}

SaveResult save(const QStringList& rows, const QStringList& keptLines)
{
    DataFolder::ensureExists();
    return AtomicSave::writeLines(filePath(), toLines(rows, keptLines));
}

} // namespace CatalogueFile
