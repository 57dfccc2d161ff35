#include "storage/MenuItemFile.h"

#include "storage/DataFolder.h"
#include "storage/TextLines.h"

#include <QFile>

namespace {

// A field cannot hold a TAB or a line break: they would split it into other fields or lines.
QString fieldText(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i);
}

IngredientRow rowFromLine(const QString& line)
{
    return { TextLines::field(line, 1), TextLines::field(line, 2), TextLines::field(line, 3) };
}

} // namespace

namespace MenuItemFile {

QString fileName(const QString& itemName)
{
    return QStringLiteral("vorello-") + itemName + QStringLiteral(".plist");
}

QString filePath(const QString& itemName)
{
    return DataFolder::filePath(fileName(itemName));
}

QStringList toLines(const MenuItemRecord& record, const QStringList& keptLines)
{
    QStringList lines;
    lines.reserve(record.ingredients.size() + keptLines.size() + 1);
    const QChar tab(QLatin1Char('\t'));
    lines.append(fieldText(record.name) + tab + fieldText(record.feeds));
    for (const IngredientRow& row : record.ingredients) {
        lines.append(fieldText(row.ingredient) + tab + fieldText(row.portion) + tab
            + fieldText(withoutLeadingBlanks(row.unit)));
    }
    lines.append(keptLines);
    return lines;
}

SaveResult write(const QString& path, const MenuItemRecord& record, const QStringList& keptLines)
{
    return AtomicSave::writeLines(path, toLines(record, keptLines));
}

EditorContent parseForEditor(const QStringList& lines)
{
    EditorContent content;
    LineReader reader(lines);
    const QString header = reader.readLine();
    content.record.name = TextLines::field(header, 1);
    content.record.feeds = TextLines::field(header, 2);
    for (int i = 0; i < EditorLineLimit; ++i) {
        const QString line = reader.readLine();
        if (!line.isEmpty())
            content.record.ingredients.append(rowFromLine(line));
    }
    content.keptLines = reader.remaining();
    return content;
}

PlanningContent parseForPlanning(const QStringList& lines)
{
    PlanningContent content;
    LineReader reader(lines);
    content.feeds = TextLines::field(reader.readLine(), 2);
    for (int i = 0; i < PlanningLineLimit; ++i) {
        const QString line = reader.readLine();
        if (line.isEmpty())
            break;
        content.ingredients.append(rowFromLine(line));
    }
    return content;
}

bool readForPlanning(const QString& path, PlanningContent& content)
{
    QStringList lines;
    if (!TextLines::read(path, lines)) {
        content = {};
        return false;
    }
    content = parseForPlanning(lines);
    return true;
}

} // namespace MenuItemFile
