#pragma once

#include "plan/ShoppingRow.h"

#include <QVector>

// "Combine Units": the merged shopping list with each ingredient's rows in units of one kind
// (UnitKinds: volumes, masses, counts) made into one row. A volume is never added to a mass.
//
// The combined row keeps the name of the ingredient's first row of that kind and shows the sum
// in the largest of its units in which the sum is at least 1 (the smallest when there is none).
// The sum is exact: the rows' quantity texts are added as exact decimals in the kind's steps and
// rounded once, with the pattern of a merged row ("#####.0#", or "#####" above 99999). Each
// combined row has a note of what it was made of, "2.00 Tbs + 1.00 tsp", its rows' texts as
// the list shows them without combining.
namespace CombinedUnits {

struct Result
{
    // In the merge's order: by name, and within a name by unit.
    QVector<ShoppingRow> rows;
    // For each row, the note of a combined row; empty for the others.
    QVector<QString> notes;
};

// `rows` as the merge gives them: sorted by name and, within a name, by unit, each name and
// unit once (compared without regard to letter case). When a quantity cannot be added exactly
// (more than 18 digits or 6 decimals, a minus sign, a sum beyond 64 bits of steps), the rows of
// that ingredient and kind stay as they are.
Result combine(const QVector<ShoppingRow>& rows);

} // namespace CombinedUnits
