/*
 * Holds the staples file's content in memory as tagged lines, read and written through the one
 * TaggedLinesFile. Only lines tagged "Staple" count as staples; other lines stay in the content
 * and are saved back as they were.
 */
#include "plan/Staples.h"

#include "storage/TextOrder.h"

namespace {

const QString StapleTag = QStringLiteral("Staple");

} // namespace

const TaggedLinesFile& Staples::file()
{
    // Made once, on the first call, and shared by every Staples.
    static const TaggedLinesFile instance(
        QStringLiteral("vorello-Staples.txt"), QStringLiteral("Vorello Staples"));
    return instance;
}

TaggedLinesFile::ReadStatus Staples::load()
{
    return file().read(m_content);
}

SaveResult Staples::save() const
{
    return file().save(m_content);
}

void Staples::setContent(const TaggedLinesFile::Content& content)
{
    m_content = content;
}

QStringList Staples::names() const
{
    QStringList names;
    for (const TaggedLinesFile::Line& line : m_content.lines) {
        if (line.tag == StapleTag)
            names.append(line.value);
    }
    return names;
}

QSet<QString> Staples::keys() const
{
    QSet<QString> keys;
    for (const TaggedLinesFile::Line& line : m_content.lines) {
        if (line.tag == StapleTag)
            keys.insert(TextOrder::foldedKey(line.value));
    }
    return keys;
}

bool Staples::contains(const QString& name) const
{
    // The whole key set is built again on each call.
    return keys().contains(TextOrder::foldedKey(name));
}

void Staples::setStaple(const QString& name, bool staple)
{
    QList<TaggedLinesFile::Line>& lines = m_content.lines;
    bool found = false;
    // The walk runs backwards, so removing a line never skips one not yet visited. Unmarking
    // removes every line equal without regard to case, e.g. both "Salt" and "salt"; marking a name
    // already present adds nothing and keeps its spelling.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).tag == StapleTag && TextOrder::equal(lines.at(i).value, name)) {
            found = true;
            if (!staple)
                lines.removeAt(i);
        }
    }
    if (staple && !found)
        lines.append(TaggedLinesFile::makeLine(StapleTag, name));
}
