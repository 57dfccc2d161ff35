/*
 * Reads, edits and writes the plans file. HeaderedLines splits the bytes after the header line,
 * and each line is kept raw with its ending; when it has exactly four fields with a real date and
 * a non-empty meal and item, it is also kept as parsed fields. makeLine builds new lines and
 * movedLine changes a line's date, both keeping raw in step with the fields. read() stores the
 * bytes read as fileBytes, and save() hands fileBytes to GuardedSave as the base unless
 * UnreadableFiles lists the path.
 */
#include "storage/PlansFile.h"

#include "storage/DataFolder.h"
#include "storage/HeaderedLines.h"
#include "storage/TextLines.h"
#include "storage/UnreadableFiles.h"

namespace {

// movedLine relies on the date filling exactly this many bytes at the start of raw.
constexpr int DateLength = 10; // yyyy-MM-dd

// Leaves understood false and the fields empty unless the line has three TABs, a valid date, a
// meal and an item; persons may be empty.
void understand(PlansFile::Line& line)
{
    const QString text = TextLines::decode(line.raw);
    // Exactly three TABs: a line with only a meal and an item after the date has two and stays not
    // understood.
    if (text.count(QLatin1Char('\t')) != 3)
        return;
    const QDate date = PlansFile::parseDate(TextLines::fieldView(text, 1));
    QString meal = TextLines::field(text, 2);
    QString item = TextLines::field(text, 3);
    if (!date.isValid() || meal.isEmpty() || item.isEmpty())
        return;
    line.understood = true;
    line.date = date;
    line.meal = std::move(meal);
    line.item = std::move(item);
    line.persons = TextLines::field(text, 4);
}

} // namespace

namespace PlansFile {

QString fileName()
{
    return QStringLiteral("vorello-Plans.txt");
}

QString header()
{
    return QStringLiteral("Vorello Plans");
}

QString blockTitle(const QString& itemName, const QString& persons)
{
    return itemName + QStringLiteral(" for ") + persons + QStringLiteral(" people");
}

QString filePath()
{
    return DataFolder::filePath(fileName());
}

QDate parseDate(QStringView text)
{
    // The shape is checked before any number is read: a one-digit month makes the text shorter
    // than ten and is rejected here.
    if (text.size() != DateLength || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return QDate();
    // Every position except the two dashes must be an ASCII digit, so the numbers read below are
    // digits only.
    for (int i : { 0, 1, 2, 3, 5, 6, 8, 9 }) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return QDate();
    }
    // QDate(y, m, d) is invalid for a day that does not exist (2026-02-30, month 13).
    return QDate(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

Line makeLine(const QDate& date, const QString& meal, const PlannedBlock& block)
{
    Line line;
    line.understood = true;
    line.date = date;
    // singleLine turns TABs and line breaks into blanks, so the only TABs in raw are the three
    // separators.
    line.meal = TextLines::singleLine(meal);
    line.item = TextLines::singleLine(block.item);
    line.persons = TextLines::singleLine(block.persons);
    // end stays empty, the mark of a new line.
    line.raw = (dateText(date) + QLatin1Char('\t') + line.meal + QLatin1Char('\t') + line.item
        + QLatin1Char('\t') + line.persons)
                   .toUtf8();
    return line;
}

Line movedLine(const Line& line, const QDate& date)
{
    Line moved = line;
    moved.date = date;
    // The date is the line's first ten bytes, all ASCII: the rest keeps its bytes.
    moved.raw = dateText(date).toLatin1() + line.raw.mid(DateLength);
    return moved;
}

Content parse(const QByteArray& bytes, bool* foreign)
{
    Content content;
    // The callback runs once per line after the header, in file order; an empty terminator is
    // taken as the missing one of the last line.
    const HeaderedLines::Outcome outcome = HeaderedLines::split(
        bytes, header(), content.headerLine, [&content](const QByteArray& raw, const QByteArray& end) {
            Line parsed;
            parsed.raw = raw;
            parsed.end = end;
            parsed.unended = end.isEmpty();
            understand(parsed);
            content.lines.append(std::move(parsed));
        });
    // foreign is optional; when it is given, it is set in every case, and it is true only for
    // Outcome::Foreign.
    if (foreign)
        *foreign = outcome == HeaderedLines::Outcome::Foreign;
    return content;
}

QByteArray serialise(const Content& content)
{
    // A header line kept as read goes back unchanged; header() is passed for content that has
    // none.
    return HeaderedLines::join(content.headerLine, header(), content.lines);
}

ReadStatus read(const QString& path, Content& content)
{
    // Content is reset first, so a missing or unreadable file leaves no earlier lines behind.
    content = {};
    QByteArray bytes;
    const TextLines::ReadResult result = TextLines::readBytes(path, bytes);
    // A missing file gives Ok with empty content and an empty fileBytes, which save then uses as
    // the base.
    if (result.status == TextLines::ReadResult::Status::Missing)
        return ReadStatus::Ok;
    if (!result.ok())
        return ReadStatus::Unreadable;
    bool foreign = false;
    content = parse(bytes, &foreign);
    // A foreign file returns without fileBytes set, and its path is recorded together with the
    // header expected.
    if (foreign) {
        HeaderedLines::rememberForeign(path, header());
        return ReadStatus::Foreign;
    }
    content.fileBytes = bytes;
    return ReadStatus::Ok;
}

GuardedSave::Result save(const QString& path, Content& content)
{
    // A path remembered in UnreadableFiles is refused with its recorded reason, before the folder
    // is made or anything is written.
    if (UnreadableFiles::contains(path)) {
        GuardedSave::Result refused;
        refused.ok = false;
        refused.error = UnreadableFiles::reason(path);
        return refused;
    }
    DataFolder::ensureExists();
    const QByteArray bytes = serialise(content);
    const GuardedSave::Result result = GuardedSave::write(path, bytes, &content.fileBytes);
    // fileBytes changes only when the write happened, so a refused or skipped write keeps the old
    // base for the next try.
    if (result.ok && result.written)
        content.fileBytes = bytes;
    return result;
}

QString unreadableMessage(const QString& path)
{
    // The reason is the one UnreadableFiles recorded for the path when reading failed.
    return TextLines::readFailureMessage(path, UnreadableFiles::reason(path));
}

} // namespace PlansFile
