#pragma once

#include "plan/ShoppingRow.h"

#include <QVector>

// Turns the planned items into one shopping list: every ingredient line scaled to its item's
// persons, sorted by name, each name's rows ordered by unit, and rows of equal name and unit
// merged into one summed row. Names and units compare without regard to letter case and
// without trimming. Both sorts are stable, so among rows that differ only in letter case the
// one that came first stays first and gives a merged row its text.
namespace ShoppingAggregation {

bool sameText(const QString& a, const QString& b);

// Appends one unmerged row per ingredient line of the item's file; nothing when it has none.
void appendItemRows(QVector<ShoppingRow>& rows, const QString& itemName, const QString& persons);

void sortByName(QVector<ShoppingRow>& rows);
// Orders the rows firstRow..lastRow by unit; fewer than two rows are left alone.
void GoSort(QVector<ShoppingRow>& rows, int firstRow, int lastRow);
// Orders every run of rows with equal names by unit.
void orderRunsByUnit(QVector<ShoppingRow>& rows);
// Collapses each stretch of rows with equal name and unit into its top row. The sum is built
// from the bottom row upwards and each partial sum is written as text and read back, so it
// carries at most two decimals (none above 99999).
void mergeEqualRows(QVector<ShoppingRow>& rows);

// Sort, order by unit and merge, in that order.
void aggregate(QVector<ShoppingRow>& rows);

} // namespace ShoppingAggregation
