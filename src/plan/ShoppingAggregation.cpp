#include "plan/ShoppingAggregation.h"

#include "plan/PlanRows.h"
#include "plan/Quantity.h"
#include "plan/Unit.h"

#include <algorithm>

namespace ShoppingAggregation {

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void appendItemRows(QVector<ShoppingRow>& rows, const QString& itemName, const QString& persons)
{
    MenuItemFile::PlanningContent content;
    if (!PlanRows::readItemFile(itemName, content))
        return;
    rows.reserve(rows.size() + content.ingredients.size());
    for (const IngredientRow& ingredient : std::as_const(content.ingredients)) {
        rows.append({ ingredient.ingredient, Quantity::scaled(ingredient.portion, persons, content.feeds),
            Unit::normalised(ingredient.unit) });
    }
}

void sortByName(QVector<ShoppingRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const ShoppingRow& a, const ShoppingRow& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

void GoSort(QVector<ShoppingRow>& rows, int firstRow, int lastRow)
{
    if (lastRow - firstRow < 1)
        return;
    std::stable_sort(
        rows.begin() + firstRow, rows.begin() + lastRow + 1, [](const ShoppingRow& a, const ShoppingRow& b) {
            return a.unit.compare(b.unit, Qt::CaseInsensitive) < 0;
        });
}

void orderRunsByUnit(QVector<ShoppingRow>& rows)
{
    const int count = static_cast<int>(rows.size());
    int startRow = 0;
    for (int row = 1; row <= count; ++row) {
        if (row == count || !sameText(rows.at(row).name, rows.at(row - 1).name)) {
            GoSort(rows, startRow, row - 1);
            startRow = row;
        }
    }
}

void mergeEqualRows(QVector<ShoppingRow>& rows)
{
    const int count = static_cast<int>(rows.size());
    int kept = 0;
    int first = 0;
    while (first < count) {
        int end = first + 1;
        while (end < count && sameText(rows.at(end).name, rows.at(first).name)
            && sameText(rows.at(end).unit, rows.at(first).unit))
            ++end;
        QString total = rows.at(end - 1).quantity;
        for (int row = end - 2; row >= first; --row)
            total = Quantity::sum(rows.at(row).quantity, total);
        ShoppingRow& target = rows[kept];
        if (kept != first) {
            target.name = std::move(rows[first].name);
            target.unit = std::move(rows[first].unit);
        }
        target.quantity = std::move(total);
        ++kept;
        first = end;
    }
    rows.resize(kept);
}

void aggregate(QVector<ShoppingRow>& rows)
{
    sortByName(rows);
    orderRunsByUnit(rows);
    mergeEqualRows(rows);
}

} // namespace ShoppingAggregation
