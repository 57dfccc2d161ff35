#pragma once

#include "plan/ShoppingRow.h"
#include "plan/UnitKinds.h"

#include <QVector>
#include <optional>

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

// A quantity in a unit as a whole number of millionths of its kind's step, read as combine reads
// it, so amounts of one kind compare and add up exactly. 128 bits hold any quantity combine
// accepts in any unit, and sums of many. A unit of no kind counts one step: its amounts compare
// only with amounts in the same unit. Nothing when the quantity cannot be read exactly.
using Millionths = unsigned __int128;
struct ExactAmount
{
    UnitKinds::Kind kind = UnitKinds::Kind::None;
    Millionths millionths = 0;
};
std::optional<ExactAmount> exactAmount(const QString& quantity, const QString& unit);

} // namespace CombinedUnits
