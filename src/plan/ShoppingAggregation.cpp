/*
 * A thin layer. Item rows come scaled from PlanRows, and aggregation moves each row through a
 * ShoppingListMerger and puts the merged result back into the same vector.
 */
#include "plan/ShoppingAggregation.h"

#include "plan/PlanRows.h"
#include "plan/ShoppingListMerger.h"

namespace ShoppingAggregation {

void appendItemRows(QVector<ShoppingRow>& rows, const QString& itemName, const QString& persons)
{
    PlanRows::appendScaledRows(rows, itemName, persons);
}

void aggregate(QVector<ShoppingRow>& rows)
{
    ShoppingListMerger merger;
    for (ShoppingRow& row : rows)
        merger.add(std::move(row));
    rows = merger.takeMerged();
}

} // namespace ShoppingAggregation
