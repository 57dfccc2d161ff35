/*
 * A reference implementation, used by tests, of the shopping list's sort-and-merge on rows of at
 * least three text cells. Rows are first sorted by column 0, ignoring letter case and keeping ties
 * in order. Each run of equal column-0 text is then re-sorted by column 2 through the scratch list
 * listBox1. Finally, adjacent rows equal in columns 0 and 2 are merged by adding their column-1
 * quantities through Quantity.
 */
#include "ReferenceShoppingList.h"

#include "plan/Quantity.h"

#include <algorithm>

namespace {

using ListBox = QVector<QStringList>;

bool equalText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The list box's sort by one column: ascending without regard to letter case, keeping the
// order of rows that compare equal.
void sortByColumn(ListBox& list, int column)
{
    // stable_sort keeps rows that compare equal in their current order.
    std::stable_sort(list.begin(), list.end(), [column](const QStringList& a, const QStringList& b) {
        return a.at(column).compare(b.at(column), Qt::CaseInsensitive) < 0;
    });
}

void GoSort(ListBox& shoppingList, ListBox& listBox1, int firstRow, int lastRow)
{
    // A run of a single row, or an empty range, needs no sorting.
    if (lastRow - firstRow < 1)
        return;
    // Only the first three cells are copied to listBox1 and written back.
    for (int n = firstRow; n <= lastRow; ++n) {
        listBox1.append(QStringList());
        const int m = static_cast<int>(listBox1.size()) - 1;
        for (int cell = 0; cell < 3; ++cell)
            listBox1[m].append(shoppingList.at(n).at(cell));
    }
    sortByColumn(listBox1, 2);
    int n = firstRow;
    // Writes the sorted rows back over firstRow..lastRow, in order.
    for (int m = 0; m < listBox1.size(); ++m) {
        for (int cell = 0; cell < 3; ++cell)
            shoppingList[n][cell] = listBox1.at(m).at(cell);
        ++n;
    }
    // Cleared so that the next call starts with an empty scratch list.
    listBox1.clear();
}

} // namespace

namespace ReferenceShoppingList {

void sortMergeAndOrder(QVector<QStringList>& shoppingList)
{
    ListBox listBox1;
    sortByColumn(shoppingList, 0);

    int startRow = 0;
    int stopRow = 0;
    const int lastRow = static_cast<int>(shoppingList.size()) - 1;
    // For example, column 0 values "Leek", "leek", "Pea": at n=2 the text changes, so rows 0..1
    // are sorted and startRow becomes 2.
    for (int n = 1; n <= lastRow; ++n) {
        if (!equalText(shoppingList.at(n).at(0), shoppingList.at(n - 1).at(0))) {
            stopRow = n - 1;
            GoSort(shoppingList, listBox1, startRow, stopRow);
            startRow = n;
        }
    }
    const int endRow = lastRow;
    // Handles the last run. For an empty list this is GoSort(0, -1), which returns at once.
    GoSort(shoppingList, listBox1, startRow, endRow);

    if (shoppingList.size() <= 1)
        return;
    while (true) {
        int found = -1;
        // Searches from the end for the last adjacent pair matching in columns 0 and 2. The search
        // restarts after every merge, so three matching rows collapse into one.
        for (int n = static_cast<int>(shoppingList.size()) - 1; n >= 1; --n) {
            if (equalText(shoppingList.at(n).at(0), shoppingList.at(n - 1).at(0))
                && equalText(shoppingList.at(n).at(2), shoppingList.at(n - 1).at(2))) {
                found = n;
                break;
            }
        }
        if (found < 0)
            break;
        // The quantity goes into the upper row, and the lower row is removed.
        const double s = Quantity::readNumber(shoppingList.at(found - 1).at(1))
            + Quantity::readNumber(shoppingList.at(found).at(1));
        shoppingList[found - 1][1]
            = s > 99999 ? Quantity::formatWhole(s) : Quantity::formatUpToTwoDecimals(s);
        shoppingList.removeAt(found);
        if (shoppingList.size() == 1)
            break;
    }
}

} // namespace ReferenceShoppingList
