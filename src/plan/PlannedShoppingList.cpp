/*
 * Builds a shopping list for meals taken from the calendar, without any window. Either the plan
 * rows are built block by block with PlanRows::block, or each block's scaled rows are fed to a
 * ShoppingListMerger. markdown chains the merge, the optional unit combining, the staples and the
 * arrangement into one text. Passing null for missing or problems skips collecting them.
 */
#include "plan/PlannedShoppingList.h"

#include "plan/CombinedUnits.h"
#include "plan/ListOptions.h"
#include "plan/ListPrinter.h"
#include "plan/PlanRows.h"
#include "plan/ShoppingArrangement.h"
#include "plan/ShoppingListMerger.h"
#include "plan/Staples.h"

namespace PlannedShoppingList {

QVector<QStringList> planRows(const QList<PlannedMeal>& meals, QList<MissingItem>* missing)
{
    QVector<QStringList> rows;
    for (const PlannedMeal& meal : meals) {
        rows.append(PlanRows::mealHeading(meal.date, meal.name));
        for (const PlannedBlock& block : meal.blocks) {
            // Each block is scaled to its own persons text.
            const QVector<QStringList> planned = PlanRows::block(block.item, block.persons);
            // A header alone: the item has no file (one with no ingredients still has its separator).
            if (missing && planned.size() == 1)
                missing->append({ meal.date, meal.name, block.item });
            rows += planned;
        }
    }
    return rows;
}

QVector<ShoppingRow> mergedRows(const QList<PlannedMeal>& meals, QList<MissingItem>* missing)
{
    ShoppingListMerger merger;
    for (const PlannedMeal& meal : meals) {
        for (const PlannedBlock& block : meal.blocks) {
            // addItemRows returns false for an item with no file. Each occurrence is recorded, so
            // the same missing item in two meals gives two lines.
            if (!merger.addItemRows(block.item, block.persons) && missing)
                missing->append({ meal.date, meal.name, block.item });
        }
    }
    return merger.takeMerged();
}

QString missingMessage(const QList<MissingItem>& missing)
{
    if (missing.isEmpty())
        return QString();
    QString text = QStringLiteral("These planned menu items no longer exist and were left out of the list:");
    for (const MissingItem& item : missing)
        text += QLatin1Char('\n') + PlanRows::mealHeading(item.date, item.meal).at(0) + QStringLiteral(", ")
            + item.item;
    return text;
}

QString markdown(const QString& description, const QList<PlannedMeal>& meals, QList<MissingItem>* missing,
    QStringList* problems)
{
    QVector<ShoppingRow> merged = mergedRows(meals, missing);
    ListOptions options;
    // Any status other than Ok counts as unreadable, and then units are not combined.
    const bool optionsReadable = options.load() == TaggedLinesFile::ReadStatus::Ok;
    if (!optionsReadable && problems)
        problems->append(ListOptions::file().unreadableMessage());
    if (optionsReadable && options.combineUnits())
        merged = CombinedUnits::combine(merged).rows;
    Staples staples;
    if (staples.load() != TaggedLinesFile::ReadStatus::Ok && problems)
        problems->append(Staples::file().unreadableMessage());
    QSet<int> headings;
    // A null shop means no shop is chosen. `headings` receives the rows that shownCells marks as
    // headings, and markdown writes those rows as headings.
    const QVector<QStringList> cells
        = ShoppingArrangement::shownCells(std::move(merged), nullptr, staples.keys(), headings);
    // The title comes from the layout the printer uses, so the saved text and the printed list
    // start alike.
    return ShoppingArrangement::markdown(ListPrinter::shoppingListLayout(description).title, cells, headings);
}

} // namespace PlannedShoppingList
