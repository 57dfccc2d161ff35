#pragma once

#include "plan/ShoppingRow.h"

#include <QSet>
#include <QStringList>
#include <QVector>

// Puts the merged shopping list into the walking order of a shop and sets the staples apart.
// Ingredient names compare without regard to letter case, untrimmed.
namespace ShoppingArrangement {

// The captions of the rows that head the parts of an arranged list.
QString newToShopCaption();
QString stapleCaption();

struct Parts
{
    QVector<ShoppingRow> ordered; // in the shop's remembered order (all rows when no shop)
    QVector<ShoppingRow> newToShop; // ingredients the shop's order does not hold, by name
    QVector<ShoppingRow> staples; // ingredients kept at home
};

// `rows` in the merge's order (by name, then unit). With no shop (`shopOrder` null) the rows
// other than staples keep that order. With a shop, the rows it knows follow its order (the
// rows of one ingredient keeping their unit order) and the others follow in name order.
// Staples keep the merge's order. O(n log n) over the rows, plus O(m) over the shop's order.
Parts arrange(QVector<ShoppingRow> rows, const QStringList* shopOrder, const QSet<QString>& stapleKeys);

// The parts as the rows of the list, a heading row (caption, "", "") before the new rows
// when `divider` and there are any, and before the staples when there are any. The heading
// rows' numbers go into `headingRows`. With neither, the rows are the parts' rows alone.
QVector<QStringList> toCells(const Parts& parts, bool divider, QSet<int>& headingRows);

// The rows the list shows for the merged rows: arranged for the shop (null: none chosen) and the
// staples, a divider heading the new rows when a shop is chosen.
QVector<QStringList> shownCells(QVector<ShoppingRow> merged, const QStringList* shopOrder,
    const QSet<QString>& stapleKeys, QSet<int>& headingRows);

// The parts of a shown list: the rows above the first heading are ordered, those under the
// "New to this shop" heading new, those under the "Check at home" heading staples.
Parts fromCells(const QVector<QStringList>& rows, const QSet<int>& headingRows);

// After the staples changed: rows no longer staples leave the staples, to the end of the
// ordered rows (of the new rows, when the shop does not know them); new staples go to the end
// of the staples. Every other row stays where it is. `shopKeys` null when no shop is chosen.
void restaple(Parts& parts, const QSet<QString>& stapleKeys, const QSet<QString>* shopKeys);

// The order to remember after the user arranged `shown` (ingredient names from the top of the
// list down; repeated names count once). The shown names come in their shown order; a name of
// the previous order that is not shown stays right after the name it followed before (at the
// start when none did), so what was remembered before keeps its place among its neighbours.
QStringList rememberedOrder(const QStringList& previous, const QStringList& shown);

// The list as a Markdown checklist: a "# " title line, an empty line, then one line
// "- [ ] quantity unit name" per row (no unit: "- [ ] quantity name"); a heading row becomes an
// empty line and "## " caption, and an empty line follows it.
QString markdown(const QString& title, const QVector<QStringList>& rows, const QSet<int>& headingRows);

} // namespace ShoppingArrangement
