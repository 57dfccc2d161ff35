/*
 * Gathers rows one at a time: each name and unit gets a case-folded id, and each distinct pair of
 * ids gets a group holding the first row gathered for it, while every row itself leaves only its
 * group number and quantity value behind. takeMerged ranks the folded names and units, sorts the
 * groups by name rank and then unit rank, brings each group's values together with a counting sort
 * and sums them into the group's row. It then clears everything, so ids and groups only mean
 * something between two clears.
 */
#include "plan/ShoppingListMerger.h"

#include "plan/PlanRows.h"
#include "plan/Quantity.h"
#include "storage/TextOrder.h"

#include <algorithm>

int ShoppingListMerger::FoldedTextIds::id(QStringView text, const QString** kept)
{
    // Looked up without a copy: a string over the view's characters.
    const TextKey probe { QString::fromRawData(text.data(), text.size()) };
    auto seen = m_idsOfTexts.constFind(probe);
    if (seen == m_idsOfTexts.constEnd()) {
        // The stored key must own its characters, because the probe above points into the caller's
        // text and is used only for this lookup.
        const QString copy = text.toString();
        QString key = TextOrder::foldedKey(copy);
        auto found = m_idsOfKeys.constFind(key);
        if (found == m_idsOfKeys.constEnd()) {
            // A new folded key takes the next id, so ids count the distinct keys in order of first
            // appearance.
            found = m_idsOfKeys.insert(key, static_cast<int>(m_keys.size()));
            m_keys.append(std::move(key));
        }
        seen = m_idsOfTexts.insert(TextKey { copy }, found.value());
    }
    if (kept)
        *kept = &seen.key().text;
    return seen.value();
}

std::vector<int> ShoppingListMerger::FoldedTextIds::ranks() const
{
    std::vector<int> byKey(static_cast<size_t>(m_keys.size()));
    for (size_t i = 0; i < byKey.size(); ++i)
        byKey[i] = static_cast<int>(i);
    // QString's < compares the folded keys code unit by code unit; e.g. keys "b", "a", "c" with
    // ids 0, 1, 2 give byKey 1, 0, 2 and so rankOfId {1, 0, 2}.
    std::sort(byKey.begin(), byKey.end(), [this](int a, int b) { return m_keys.at(a) < m_keys.at(b); });
    std::vector<int> rankOfId(byKey.size());
    for (size_t rank = 0; rank < byKey.size(); ++rank)
        rankOfId[static_cast<size_t>(byKey[rank])] = static_cast<int>(rank);
    return rankOfId;
}

void ShoppingListMerger::reserve(qsizetype rows)
{
    // Only the per-row vectors are reserved; the groups grow as new name and unit pairs appear.
    m_rowGroups.reserve(static_cast<size_t>(rows));
    m_rowValues.reserve(static_cast<size_t>(rows));
}

void ShoppingListMerger::add(ShoppingRow row)
{
    // The quantity text is kept for a group's first row, and its number is read here for summing.
    add(row.name, row.quantity, Quantity::readNumber(row.quantity), row.unit);
}

bool ShoppingListMerger::addItemRows(const QString& itemName, const QString& persons)
{
    return PlanRows::forEachScaledLine(itemName, persons, [this](const PlanRows::ScaledLine& line) {
        add(line.ingredient, line.quantity, line.quantityValue, line.unit);
    });
}

void ShoppingListMerger::add(
    QStringView name, const QString& quantity, double quantityValue, const QString& unit)
{
    const QString* keptName = nullptr;
    const int nameId = m_names.id(name, &keptName);
    const int unitId = this->unitId(unit);
    // The name id fills the high 32 bits and the unit id the low ones, so each pair has one hash
    // key; e.g. name id 3 and unit id 1 give 0x0000000300000001.
    const quint64 ids = (quint64(quint32(nameId)) << 32) | quint32(unitId);
    auto group = m_groupOfIds.constFind(ids);
    if (group == m_groupOfIds.constEnd()) {
        group = m_groupOfIds.insert(ids, static_cast<int>(m_groups.size()));
        // The name stored is the text kept for the name id, so a group shows the spelling first
        // seen; later rows of the group add only a value.
        m_groups.append({ { *keptName, quantity, unit }, nameId, unitId });
    }
    m_rowGroups.push_back(group.value());
    m_rowValues.push_back(quantityValue);
}

int ShoppingListMerger::unitId(const QString& unit)
{
    for (int i = 0; i < RecentUnits; ++i) {
        const QString& recent = m_recentUnits[static_cast<size_t>(i)];
        // A hit needs the very same characters in memory, so an equal unit in another buffer
        // misses and falls through to the folded lookup, which gives the same id. The null check
        // keeps the unused slots from matching.
        if (recent.constData() == unit.constData() && recent.size() == unit.size() && !recent.isNull())
            return m_recentUnitIds[static_cast<size_t>(i)];
    }
    const int id = m_units.id(unit);
    m_recentUnits[static_cast<size_t>(m_nextRecentUnit)] = unit;
    m_recentUnitIds[static_cast<size_t>(m_nextRecentUnit)] = id;
    // Slots are replaced in turn: the ninth distinct buffer takes the oldest slot.
    m_nextRecentUnit = (m_nextRecentUnit + 1) % RecentUnits;
    return id;
}

void ShoppingListMerger::clear()
{
    *this = ShoppingListMerger();
}

QVector<ShoppingRow> ShoppingListMerger::takeMerged()
{
    const std::vector<int> nameRanks = m_names.ranks();
    const std::vector<int> unitRanks = m_units.ranks();
    const size_t groupCount = static_cast<size_t>(m_groups.size());
    std::vector<int> order(groupCount);
    for (size_t i = 0; i < groupCount; ++i)
        order[i] = static_cast<int>(i);
    // No two groups have the same name and unit, so no ties.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const Group& left = m_groups.at(a);
        const Group& right = m_groups.at(b);
        const int leftName = nameRanks[static_cast<size_t>(left.nameId)];
        const int rightName = nameRanks[static_cast<size_t>(right.nameId)];
        if (leftName != rightName)
            return leftName < rightName;
        return unitRanks[static_cast<size_t>(left.unitId)] < unitRanks[static_cast<size_t>(right.unitId)];
    });

    // Each group's values together, in the order gathered (a counting sort by group).
    std::vector<size_t> start(groupCount + 1, 0);
    for (const int group : m_rowGroups)
        ++start[static_cast<size_t>(group) + 1];
    for (size_t i = 1; i <= groupCount; ++i)
        start[i] += start[i - 1];
    std::vector<double> values(m_rowValues.size());
    {
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (size_t row = 0; row < m_rowGroups.size(); ++row)
            values[next[static_cast<size_t>(m_rowGroups[row])]++] = m_rowValues[row];
    }

    QVector<ShoppingRow> merged;
    merged.reserve(static_cast<qsizetype>(groupCount));
    for (const int index : order) {
        const size_t group = static_cast<size_t>(index);
        ShoppingRow& row = m_groups[index].first;
        const size_t first = start[group];
        const size_t last = start[group + 1] - 1;
        // A group of one row keeps its quantity text as written, without going through the number.
        if (last > first) {
            // From the bottom up; every partial sum is rounded as its text would be, and only
            // the last is written out.
            double total = values[last];
            // The loop stops above `first` because a size_t cannot go below zero; the first value
            // then goes into Quantity::sum, which writes the text. For values v0, v1, v2 it forms
            // sum(v0, sumValue(v1, v2)).
            for (size_t i = last - 1; i > first; --i)
                total = Quantity::sumValue(values[i], total);
            row.quantity = Quantity::sum(values[first], total);
        }
        merged.append(std::move(row));
    }
    // The groups' rows have been moved out, so the merger is reset rather than left holding them.
    clear();
    return merged;
}
