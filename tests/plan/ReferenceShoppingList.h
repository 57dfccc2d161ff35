#pragma once

#include <QStringList>
#include <QVector>

// A step-by-step rendering of how the shopping list is put in order and merged, written the
// slow and obvious way on list-box-like rows of three cells: a name sort of the whole list,
// each run of equal names copied into a work list, sorted there by unit and copied back, then
// merging the lowest pair of equal rows and starting again from the bottom until none is left.
// The tests hold the real aggregation against it.
namespace ReferenceShoppingList {

void sortMergeAndOrder(QVector<QStringList>& shoppingList);

} // namespace ReferenceShoppingList
