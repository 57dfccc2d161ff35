#pragma once

#include "plan/ShoppingRow.h"

#include <QVector>

// Turns the planned items into one shopping list: every ingredient line scaled to its item's
// persons, sorted by name, each name's rows ordered by unit, and rows of equal name and unit
// merged into one summed row. Names and units compare without regard to letter case and
// without trimming. Both sorts are stable, so among rows that differ only in letter case the
// one that came first stays first and gives a merged row its text.
namespace ShoppingAggregation {

// Appends one unmerged row per ingredient line of the item's file; nothing when it has none.
void appendItemRows(QVector<ShoppingRow>& rows, const QString& itemName, const QString& persons);

// Sorts the rows by name, orders each run of equal names by unit, and collapses each stretch
// of rows with equal name and unit into its top row. The sum is built from the bottom row
// upwards and each partial sum is written as text and read back, so it carries at most two
// decimals (none above 99999).
void aggregate(QVector<ShoppingRow>& rows);

} // namespace ShoppingAggregation
