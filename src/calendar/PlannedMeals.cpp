/*
 * Holds the plans file as a list of entries, each either a meal's run of lines or one line kept as
 * read, plus an index from date to the positions of that date's meals. load and read fill the list
 * through group; every edit changes the list and then calls changed, which parts meals that now
 * meet and rebuilds the index. content gives the lines back in list order, so unchanged lines are
 * written as they were read.
 */
#include "calendar/PlannedMeals.h"

#include "storage/TextLines.h"

#include <algorithm>

namespace {

// Only an understood line can extend a meal.
bool sameMeal(const PlansFile::Line& line, const QDate& date, const QString& name)
{
    return line.understood && line.date == date && line.meal == name;
}

} // namespace

PlannedMeals::PlannedMeals()
    : PlannedMeals(PlansFile::filePath())
{
}

PlannedMeals::PlannedMeals(QString path)
    : m_path(std::move(path))
{
}

PlansFile::ReadStatus PlannedMeals::load()
{
    PlansFile::Content content;
    m_status = PlansFile::read(m_path, content);
    group(content);
    m_modified = false;
    return m_status;
}

PlansFile::ReadStatus PlannedMeals::read(const QByteArray& bytes)
{
    bool foreign = false;
    PlansFile::Content content = PlansFile::parse(bytes, &foreign);
    // A foreign file keeps no bytes, and its status refuses every later edit and save.
    if (!foreign)
        content.fileBytes = bytes;
    m_status = foreign ? PlansFile::ReadStatus::Foreign : PlansFile::ReadStatus::Ok;
    group(content);
    m_modified = false;
    return m_status;
}

QString PlannedMeals::unreadableMessage() const
{
    return PlansFile::unreadableMessage(m_path);
}

void PlannedMeals::group(const PlansFile::Content& content)
{
    m_entries.clear();
    m_headerLine = content.headerLine;
    m_fileBytes = content.fileBytes;
    for (const PlansFile::Line& line : content.lines) {
        // Each line not understood is an entry of its own with id 0, so it never joins or splits a
        // meal.
        if (!line.understood) {
            m_entries.append({ Meal(), { line } });
            continue;
        }
        // A line joins the previous entry only when it directly follows a line of the same date
        // and name; anything between starts a new meal.
        if (!m_entries.isEmpty() && m_entries.last().isMeal()
            && sameMeal(m_entries.last().lines.last(), line.date, line.meal)) {
            Entry& entry = m_entries.last();
            entry.lines.append(line);
            entry.meal.blocks.append({ line.item, line.persons });
            continue;
        }
        Entry entry;
        // m_nextId is never reset, so a load gives ids not used before.
        entry.meal.id = m_nextId++;
        entry.meal.date = line.date;
        entry.meal.name = line.meal;
        entry.meal.blocks.append({ line.item, line.persons });
        entry.lines.append(line);
        m_entries.append(std::move(entry));
    }
    reindex();
}

void PlannedMeals::reindex()
{
    m_byDate.clear();
    m_mealEntries = 0;
    // Positions in m_byDate point into m_entries and go stale on any insert or remove, so every
    // edit ends by rebuilding them here.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).isMeal()) {
            m_byDate[m_entries.at(i).meal.date].append(i);
            ++m_mealEntries;
        }
    }
}

PlansFile::Content PlannedMeals::content() const
{
    PlansFile::Content content;
    content.headerLine = m_headerLine;
    content.fileBytes = m_fileBytes;
    for (const Entry& entry : m_entries)
        content.lines += entry.lines;
    return content;
}

void PlannedMeals::changed()
{
    // Two meals of one date and name that met would read back as one: an empty line parts them.
    for (int i = 1; i < m_entries.size(); ++i) {
        const Entry& previous = m_entries.at(i - 1);
        const Entry& entry = m_entries.at(i);
        // After an insert at i, the next step compares the separator with the meal, so the loop
        // moves past it.
        if (previous.isMeal() && entry.isMeal() && previous.meal.date == entry.meal.date
            && previous.meal.name == entry.meal.name)
            m_entries.insert(i, { Meal(), { PlansFile::Line() } });
    }
    reindex();
    m_modified = true;
}

QByteArray PlannedMeals::bytes() const
{
    return PlansFile::serialise(content());
}

GuardedSave::Result PlannedMeals::save()
{
    // An unreadable or foreign file is never written over.
    if (!readable()) {
        GuardedSave::Result refused;
        refused.ok = false;
        refused.error = unreadableMessage();
        return refused;
    }
    PlansFile::Content held = content();
    const GuardedSave::Result result = PlansFile::save(m_path, held);
    // m_fileBytes takes held.fileBytes as it stands after the save, the base for the next guarded
    // save and for matchesFile; a save that wrote nothing leaves both fields alone.
    if (result.ok && result.written) {
        m_fileBytes = held.fileBytes;
        m_modified = false;
    }
    return result;
}

bool PlannedMeals::matchesFile() const
{
    QByteArray onDisk;
    const TextLines::ReadResult result = TextLines::readBytes(m_path, onDisk);
    // A missing file matches only when nothing was read or written; a read that fails never
    // matches.
    if (result.status == TextLines::ReadResult::Status::Missing)
        return m_fileBytes.isEmpty();
    return result.ok() && onDisk == m_fileBytes;
}

QList<PlannedMeals::Meal> PlannedMeals::mealsOn(const QDate& date) const
{
    QList<Meal> meals;
    const auto found = m_byDate.constFind(date);
    if (found == m_byDate.cend())
        return meals;
    for (int index : found.value())
        meals.append(m_entries.at(index).meal);
    return meals;
}

QMap<int, int> PlannedMeals::mealCountsInMonth(int year, int month) const
{
    QMap<int, int> counts;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return counts;
    // For February 2024, first is the 1st and last the 29th.
    const QDate last = first.addMonths(1).addDays(-1);
    for (auto it = m_byDate.lowerBound(first); it != m_byDate.cend() && it.key() <= last; ++it)
        counts.insert(it.key().day(), int(it.value().size()));
    return counts;
}

QList<PlannedMeals::Meal> PlannedMeals::mealsBetween(const QDate& first, const QDate& last) const
{
    QList<Meal> meals;
    for (auto it = m_byDate.lowerBound(first); it != m_byDate.cend() && it.key() <= last; ++it) {
        for (int index : it.value())
            meals.append(m_entries.at(index).meal);
    }
    return meals;
}

QList<PlannedMeals::Meal> PlannedMeals::allMeals() const
{
    QList<Meal> meals;
    meals.reserve(m_mealEntries);
    // A QMap walks its dates in ascending order, so meals come by date and in file order within
    // one.
    for (const QVector<int>& indexes : m_byDate) {
        for (int index : indexes)
            meals.append(m_entries.at(index).meal);
    }
    return meals;
}

int PlannedMeals::indexOf(int id) const
{
    // Entries that are not meals carry id 0, so they are never found.
    if (id <= 0)
        return -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).meal.id == id)
            return i;
    }
    return -1;
}

const PlannedMeals::Meal* PlannedMeals::meal(int id) const
{
    const int index = indexOf(id);
    // The pointer points into m_entries and may not survive the next edit.
    return index < 0 ? nullptr : &m_entries.at(index).meal;
}

bool PlannedMeals::hasMeal(const QDate& date, const QString& name) const
{
    const auto found = m_byDate.constFind(date);
    if (found == m_byDate.cend())
        return false;
    return std::any_of(found->cbegin(), found->cend(),
        [&](int index) { return m_entries.at(index).meal.name == TextLines::singleLine(name); });
}

PlannedMeals::Entry PlannedMeals::mealEntry(
    const QDate& date, const QString& name, const QVector<PlannedBlock>& blocks)
{
    Entry entry;
    entry.meal.id = m_nextId++;
    entry.meal.date = date;
    for (const PlannedBlock& block : blocks) {
        PlansFile::Line line = PlansFile::makeLine(date, name, block);
        entry.meal.blocks.append({ line.item, line.persons });
        entry.meal.name = line.meal;
        entry.lines.append(std::move(line));
    }
    return entry;
}

int PlannedMeals::add(
    const QDate& date, const QString& name, const QVector<PlannedBlock>& blocks, AddMode mode)
{
    // 0 means nothing was added: a blank name or item, an invalid date, no blocks or an unreadable
    // file.
    if (!readable() || !date.isValid() || TextLines::singleLine(name).isEmpty() || blocks.isEmpty())
        return 0;
    for (const PlannedBlock& block : blocks) {
        if (TextLines::singleLine(block.item).isEmpty())
            return 0;
    }
    Entry entry = mealEntry(date, name, blocks);
    const int id = entry.meal.id;
    int place = int(m_entries.size());
    if (mode == AddMode::Replace) {
        // Walking backwards keeps lower positions valid and leaves place at the lowest one
        // removed: with matches at 2 and 5, both go and the new meal goes in at 2.
        for (int i = int(m_entries.size()) - 1; i >= 0; --i) {
            const Meal& held = m_entries.at(i).meal;
            if (m_entries.at(i).isMeal() && held.date == date && held.name == entry.meal.name) {
                m_entries.removeAt(i);
                place = i;
            }
        }
    }
    m_entries.insert(place, std::move(entry));
    changed();
    return id;
}

bool PlannedMeals::move(int id, const QDate& date)
{
    const int index = indexOf(id);
    if (!readable() || index < 0 || !date.isValid())
        return false;
    Entry& entry = m_entries[index];
    // Moving to the same date changes nothing and leaves the modified flag as it was.
    if (entry.meal.date == date)
        return true;
    // The entry keeps its place in the file; only its lines and its index date change.
    entry.meal.date = date;
    for (PlansFile::Line& line : entry.lines)
        line = PlansFile::movedLine(line, date);
    changed();
    return true;
}

bool PlannedMeals::remove(int id)
{
    const int index = indexOf(id);
    if (!readable() || index < 0)
        return false;
    m_entries.removeAt(index);
    changed();
    return true;
}
