#include "storage/MenuItemFile.h"

#include "storage/DataFolder.h"
#include "storage/NotesFolder.h"
#include "storage/PlanningLineReader.h"
#include "storage/TextLines.h"
#include "storage/TextOrder.h"

namespace {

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

const QChar Tab(QLatin1Char('\t'));

// The texts an unchanged header or row is found by among the original lines.
QString headerKey(const QString& name, const QString& feeds)
{
    return name + Tab + feeds;
}

QString rowKey(const IngredientRow& row)
{
    return row.ingredient + Tab + row.portion + Tab + row.unit;
}

// The lines a header and a row get when they are written anew.
QByteArray headerLine(const QString& name, const QString& feeds)
{
    return (TextLines::singleLine(name) + Tab + TextLines::singleLine(feeds)).toUtf8();
}

QByteArray rowLine(const IngredientRow& row)
{
    return (TextLines::singleLine(row.ingredient) + Tab + TextLines::singleLine(row.portion) + Tab
        + TextLines::singleLine(withoutLeadingBlanks(row.unit)))
        .toUtf8();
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

bool isReservedName(const QString& itemName)
{
    return TextOrder::equal(itemName, QStringLiteral("MealChoices"))
        || TextOrder::equal(itemName, QStringLiteral("MyIngredients"))
        || TextOrder::equal(itemName, NotesFolder::calendarNotesName());
}

bool mayNameFiles(const QString& itemName)
{
    return DataFolder::isSafeFileStem(itemName) && !isReservedName(itemName);
}

QByteArray toBytes(
    const MenuItemRecord& record, const QList<QByteArray>& keptLines, const OriginalLines& originals)
{
    QList<QByteArray> lines;
    lines.reserve(record.ingredients.size() + keptLines.size() + 1);
    OriginalLines::Writer writer(originals);
    // An unchanged header or row is found with its old bytes; anything else is written anew.
    lines.append(writer.bytes(headerKey(record.name, record.feeds), headerLine(record.name, record.feeds)));
    for (const IngredientRow& row : record.ingredients)
        lines.append(writer.bytes(rowKey(row), rowLine(row)));
    lines += keptLines;
    // A byte-order mark at the very start of a file is not read as text: a header that begins
    // with one gets another in front, which the reader drops.
    if (lines.first().startsWith("\xEF\xBB\xBF"))
        lines.first().prepend("\xEF\xBB\xBF");
    return TextLines::joinBytes(lines);
}

SaveResult write(const QString& path, const MenuItemRecord& record, const QList<QByteArray>& keptLines,
    const OriginalLines& originals)
{
    return AtomicSave::writeBytes(path, toBytes(record, keptLines, originals));
}

EditorContent parseForEditor(const QByteArray& bytes)
{
    EditorContent content;
    const QList<QByteArray> lines = TextLines::splitBytes(bytes);
    if (lines.isEmpty())
        return content;
    const QString header = TextLines::decode(lines.first());
    content.record.name = TextLines::field(header, 1);
    content.record.feeds = TextLines::field(header, 2);
    content.originals.add(headerKey(content.record.name, content.record.feeds), lines.first());
    // Empty lines do not count: saving drops them, and the same rows must come back next time.
    qsizetype next = 1;
    while (content.record.ingredients.size() < EditorLineLimit && next < lines.size()) {
        const QByteArray& line = lines.at(next++);
        if (line.isEmpty())
            continue;
        const IngredientRow row = rowFromLine(TextLines::decode(line));
        content.record.ingredients.append(row);
        content.originals.add(rowKey(row), line);
    }
    content.keptLines = lines.mid(next);
    bool keptText = false;
    for (const QByteArray& line : std::as_const(content.keptLines))
        keptText = keptText || !line.isEmpty();
    // Empty lines alone at the end keep nothing worth writing back.
    if (!keptText)
        content.keptLines.clear();
    return content;
}

PlanningContent parseForPlanning(const QByteArray& bytes)
{
    PlanningContent content;
    PlanningLineReader reader(bytes);
    content.feeds = reader.feeds();
    QStringView ingredient;
    QStringView portion;
    QStringView unit;
    while (reader.next(ingredient, portion, unit))
        content.ingredients.append({ ingredient.toString(), portion.toString(), unit.toString() });
    return content;
}

bool readForPlanning(const QString& path, PlanningContent& content)
{
    QByteArray bytes;
    if (!TextLines::readBytes(path, bytes).ok()) {
        content = {};
        return false;
    }
    content = parseForPlanning(bytes);
    return true;
}

} // namespace MenuItemFile
