#pragma once

#include "plan/ShoppingRow.h"
#include "storage/PlansFile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// One shopping list for the meals of several days ("Shopping List for Days..." and the command
// line): the plan with each meal headed by its date and name and each block planned for its own
// persons, and the list as "Prepare Shopping List" merges it and "Save List As..." writes it.
// The same item in two meals is two blocks, so its amounts add up.
namespace PlannedShoppingList {

// A planned menu item whose file no longer exists (deleted or renamed): left out of the list.
struct MissingItem
{
    QDate date;
    QString meal;
    QString item;

    bool operator==(const MissingItem& other) const
    {
        return date == other.date && meal == other.meal && item == other.item;
    }
};

// The plan rows: per meal its heading row (PlanRows::mealHeading), then one block per planned
// item scaled from the item's file as planning does; a missing item keeps its header alone.
QVector<QStringList> planRows(const QList<PlannedMeal>& meals, QList<MissingItem>* missing = nullptr);

// The merged list, as preparing gives it for those plan rows.
QVector<ShoppingRow> mergedRows(const QList<PlannedMeal>& meals, QList<MissingItem>* missing = nullptr);

// Which meals' items were left out, one line each; empty when none was.
QString missingMessage(const QList<MissingItem>& missing);

// The list as "Save List As..." writes it for `description` with no shop chosen: the staples set
// apart and "Combine Units" as the shopping list remembers it. When the staples or the options
// cannot be read, the list is made without them, as the window makes it, and `problems` gets
// the messages the window would show.
QString markdown(const QString& description, const QList<PlannedMeal>& meals,
    QList<MissingItem>* missing = nullptr, QStringList* problems = nullptr);

} // namespace PlannedShoppingList
