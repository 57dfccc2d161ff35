#include "plan/ShoppingAggregation.h"

#include "plan/PlanRows.h"
#include "plan/Quantity.h"
#include "storage/TextOrder.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

// For each row, the place of its text (name or unit) among the distinct texts in ascending
// order without regard to letter case; equal texts get equal ranks.
std::vector<int> textRanks(const QVector<ShoppingRow>& rows, QString ShoppingRow::*text)
{
    QHash<QString, int> ids;
    // The same texts come back many times: each is folded only the first time it is seen.
    QHash<QString, int> idsOfTexts;
    QVector<QString> keys;
    std::vector<int> rowIds;
    rowIds.reserve(static_cast<size_t>(rows.size()));
    for (const ShoppingRow& row : rows) {
        auto seen = idsOfTexts.constFind(row.*text);
        if (seen == idsOfTexts.constEnd()) {
            QString key = TextOrder::foldedKey(row.*text);
            auto found = ids.constFind(key);
            if (found == ids.constEnd()) {
                found = ids.insert(key, static_cast<int>(keys.size()));
                keys.append(std::move(key));
            }
            seen = idsOfTexts.insert(row.*text, found.value());
        }
        rowIds.push_back(seen.value());
    }
    std::vector<int> byKey(static_cast<size_t>(keys.size()));
    for (size_t i = 0; i < byKey.size(); ++i)
        byKey[i] = static_cast<int>(i);
    std::sort(byKey.begin(), byKey.end(), [&keys](int a, int b) { return keys.at(a) < keys.at(b); });
    std::vector<int> rankOfId(byKey.size());
    for (size_t rank = 0; rank < byKey.size(); ++rank)
        rankOfId[static_cast<size_t>(byKey[rank])] = static_cast<int>(rank);
    for (int& id : rowIds)
        id = rankOfId[static_cast<size_t>(id)];
    return rowIds;
}

// The row indexes of `order`, stably reordered by ascending rank (a counting sort).
std::vector<int> stableOrderBy(const std::vector<int>& order, const std::vector<int>& rank)
{
    std::vector<int> start(order.size() + 1, 0);
    for (const int row : order)
        ++start[static_cast<size_t>(rank[static_cast<size_t>(row)]) + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<int> sorted(order.size());
    for (const int row : order)
        sorted[static_cast<size_t>(start[static_cast<size_t>(rank[static_cast<size_t>(row)])]++)] = row;
    return sorted;
}

} // namespace

namespace ShoppingAggregation {

void appendItemRows(QVector<ShoppingRow>& rows, const QString& itemName, const QString& persons)
{
    PlanRows::appendScaledRows(rows, itemName, persons);
}

void aggregate(QVector<ShoppingRow>& rows)
{
    const int count = static_cast<int>(rows.size());
    const std::vector<int> nameRank = textRanks(rows, &ShoppingRow::name);
    const std::vector<int> unitRank = textRanks(rows, &ShoppingRow::unit);

    // Sorting by name with a stable sort and then each run of equal names by unit with a
    // stable sort gives the order of (name, unit) with ties in planned order; two stable
    // counting passes on the ranks give the same in linear time.
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<size_t>(i)] = i;
    order = stableOrderBy(order, unitRank);
    order = stableOrderBy(order, nameRank);

    // The quantities' values, read in planned order: the merge below visits the rows in sorted
    // order, where reading each row's text would jump across the whole list.
    std::vector<double> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        values[static_cast<size_t>(i)] = Quantity::readNumber(rows.at(i).quantity);

    // Each stretch of equal name and unit into its top row, the sum folded from the bottom up.
    QVector<ShoppingRow> merged;
    merged.reserve(count);
    size_t first = 0;
    while (first < order.size()) {
        const int top = order[first];
        size_t end = first + 1;
        while (end < order.size() && nameRank[order[end]] == nameRank[top]
            && unitRank[order[end]] == unitRank[top])
            ++end;
        QString total = rows.at(order[end - 1]).quantity;
        double totalValue = values[static_cast<size_t>(order[end - 1])];
        // Every partial sum is rounded as its text would be; only the last is written out.
        for (size_t row = end - 1; row-- > first;) {
            const double value = values[static_cast<size_t>(order[row])];
            if (row == first)
                total = Quantity::sum(value, totalValue);
            else
                totalValue = Quantity::sumValue(value, totalValue);
        }
        merged.append({ rows.at(top).name, std::move(total), rows.at(top).unit });
        first = end;
    }
    rows = std::move(merged);
}

} // namespace ShoppingAggregation
