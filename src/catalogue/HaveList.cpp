/*
 * Reads and writes the Have list through one shared TaggedLinesFile. It keeps the whole parsed
 * content, so lines it does not touch are written back as they were read. Entries are derived from
 * the "Have" lines on demand. set and remove edit those lines in place, matching names with
 * TextOrder::equal. Call load or setContent before editing, and save afterwards.
 */
#include "catalogue/HaveList.h"

#include "storage/TextLines.h"
#include "storage/TextOrder.h"

#include <QRegularExpression>

namespace {

const QString HaveTag = QStringLiteral("Have");

HaveList::Entry entryOf(const TaggedLinesFile::Line& line)
{
    HaveList::Entry entry;
    entry.ingredient = TextLines::field(line.value, 1);
    const QString amount = TextLines::field(line.value, 2);
    // An amount that fails isAmount drops the unit too, so the line reads as a plain entry.
    if (HaveList::isAmount(amount)) {
        entry.amount = amount;
        entry.unit = TextLines::field(line.value, 3);
    }
    return entry;
}

} // namespace

const TaggedLinesFile& HaveList::file()
{
    static const TaggedLinesFile instance(QStringLiteral("vorello-Have.txt"), QStringLiteral("Vorello Have"));
    return instance;
}

bool HaveList::isAmount(const QString& text)
{
    // Anchored at both ends: "2", "2." and ".5" match, while "", "." and "1,5" do not.
    static const QRegularExpression number(QStringLiteral("\\A(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)\\z"));
    return number.match(text).hasMatch();
}

TaggedLinesFile::ReadStatus HaveList::load()
{
    return file().read(m_content);
}

GuardedSave::Result HaveList::save()
{
    const GuardedSave::Result result = file().save(m_content);
    // An ok result with nothing written leaves the recorded bytes as they were.
    if (result.ok && result.written) {
        m_content.fileBytes = file().serialise(m_content);
        m_content.inFile = true;
    }
    return result;
}

void HaveList::setContent(const TaggedLinesFile::Content& content)
{
    m_content = content;
}

QVector<HaveList::Entry> HaveList::entries() const
{
    QVector<Entry> entries;
    for (const TaggedLinesFile::Line& line : m_content.lines) {
        if (line.tag == HaveTag)
            entries.append(entryOf(line));
    }
    return entries;
}

void HaveList::set(const Entry& entry)
{
    // A non-numeric amount is stored as no amount at all, and the unit goes with it.
    Entry wanted = isAmount(entry.amount) ? entry : Entry { entry.ingredient, QString(), QString() };
    QList<TaggedLinesFile::Line>& lines = m_content.lines;
    qsizetype kept = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TaggedLinesFile::Line& line = lines.at(i);
        if (line.tag != HaveTag || !TextOrder::equal(entryOf(line).ingredient, wanted.ingredient))
            continue;
        if (kept < 0) {
            kept = i;
        } else {
            // The index steps back so the loop next checks the line that has just moved into this
            // position.
            lines.removeAt(i--);
        }
    }
    // A name that is there keeps its spelling.
    if (kept >= 0)
        wanted.ingredient = entryOf(lines.at(kept)).ingredient;
    QStringList values { wanted.ingredient };
    if (wanted.hasAmount())
        values << wanted.amount << wanted.unit;
    if (kept < 0) {
        lines.append(TaggedLinesFile::makeLine(HaveTag, values));
        return;
    }
    // An unchanged entry returns here, so the line keeps its original bytes.
    if (entryOf(lines.at(kept)) == wanted)
        return;
    // Fields a newer Vorello wrote after the unit stay with the line.
    const QStringList fields = lines.at(kept).value.split(QLatin1Char('\t'));
    // With extra fields present, an entry without an amount gets two empty placeholders, so the
    // extra fields stay in their positions after ingredient, amount and unit.
    if (fields.size() > 3)
        values << (wanted.hasAmount() ? QStringList() : QStringList { QString(), QString() })
               << fields.mid(3);
    TaggedLinesFile::Line changed = TaggedLinesFile::makeLine(HaveTag, values);
    changed.end = lines.at(kept).end;
    changed.unended = lines.at(kept).unended;
    lines[kept] = changed;
}

void HaveList::remove(const QString& ingredient)
{
    QList<TaggedLinesFile::Line>& lines = m_content.lines;
    // Goes backwards, so a removal never shifts a line still to be checked.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).tag == HaveTag && TextOrder::equal(entryOf(lines.at(i)).ingredient, ingredient))
            lines.removeAt(i);
    }
}
