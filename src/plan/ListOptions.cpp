/*
 * Keeps the shopping list's lasting ticks as tagged lines. A tick is on exactly when a line tagged
 * "Option" carries its name. Every instance shares one file object. load reads the file into
 * m_content and save writes m_content back, while setOn changes the lines only in memory.
 */
#include "plan/ListOptions.h"

namespace {

const QString OptionTag = QStringLiteral("Option");
const QString CombineUnitsOption = QStringLiteral("CombineUnits");

} // namespace

const TaggedLinesFile& ListOptions::file()
{
    // A function-local static, built on the first call and shared from then on.
    static const TaggedLinesFile instance(
        QStringLiteral("vorello-ListOptions.txt"), QStringLiteral("Vorello List Options"));
    return instance;
}

TaggedLinesFile::ReadStatus ListOptions::load()
{
    return file().read(m_content);
}

SaveResult ListOptions::save() const
{
    return file().save(m_content);
}

void ListOptions::setContent(const TaggedLinesFile::Content& content)
{
    m_content = content;
}

bool ListOptions::combineUnits() const
{
    return isOn(CombineUnitsOption);
}

void ListOptions::setCombineUnits(bool on)
{
    setOn(CombineUnitsOption, on);
}

bool ListOptions::isOn(const QString& option) const
{
    for (const TaggedLinesFile::Line& line : m_content.lines) {
        if (line.tag == OptionTag && line.value == option)
            return true;
    }
    return false;
}

void ListOptions::setOn(const QString& option, bool on)
{
    QList<TaggedLinesFile::Line>& lines = m_content.lines;
    bool found = false;
    // Walking backwards lets removeAt drop each matching line, duplicates included, without
    // skipping the next one.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).tag == OptionTag && lines.at(i).value == option) {
            found = true;
            if (!on)
                lines.removeAt(i);
        }
    }
    // Appends only when no line matched, so turning a tick on twice still leaves one line.
    if (on && !found)
        lines.append(TaggedLinesFile::makeLine(OptionTag, option));
}
