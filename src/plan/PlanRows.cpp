#include "plan/PlanRows.h"

#include "plan/Quantity.h"
#include "plan/RecentTexts.h"
#include "plan/Unit.h"
#include "storage/DataFolder.h"

namespace PlanRows {

QStringList header(const QString& itemName, const QString& persons)
{
    return { QStringLiteral("*      ") + itemName + QStringLiteral(" for ") + persons
            + QStringLiteral(" people"),
        QString(), QString(), itemName, persons };
}

QStringList separator()
{
    return { QStringLiteral(" "), QString(), QString(), QString(), QString() };
}

bool isHeader(const QStringList& row)
{
    return row.size() > 3 && row.at(0).startsWith(QLatin1Char('*')) && !row.at(3).isEmpty();
}

bool isSeparator(const QStringList& row)
{
    // An ingredient row always has a quantity, even when its name begins with a blank.
    return row.size() > 3 && row.at(0).startsWith(QLatin1Char(' ')) && row.at(1).isEmpty()
        && row.at(3).isEmpty();
}

bool readItemFile(const QString& itemName, MenuItemFile::PlanningContent& content)
{
    // A row named like one of Vorello's own files is an item whose file is missing.
    if (!DataFolder::isSafeFileStem(MenuItemFile::fileName(itemName))
        || MenuItemFile::isReservedName(itemName)) {
        content = {};
        return false;
    }
    return MenuItemFile::readForPlanning(MenuItemFile::filePath(itemName), content);
}

bool appendScaledRows(QVector<ShoppingRow>& rows, const QString& itemName, const QString& persons)
{
    MenuItemFile::PlanningContent content;
    if (!readItemFile(itemName, content))
        return false;
    const double personsValue = Quantity::readNumber(persons);
    const double feedsValue = Quantity::readNumber(content.feeds);
    // Rows with the same quantity or unit share one string. Units are kept from one item to the
    // next: the same few come back in every item.
    static RecentTexts<QString> units;
    // By the portion's value: comparing numbers costs less than comparing their texts.
    RecentTexts<double> quantities;
    // The file's rows are not needed afterwards: their names move into the rows.
    for (IngredientRow& ingredient : content.ingredients) {
        const double portion = Quantity::readNumber(ingredient.portion);
        rows.append({ std::move(ingredient.ingredient),
            quantities.get(portion, [&] { return Quantity::scaled(portion, personsValue, feedsValue); }),
            units.get(ingredient.unit, [&ingredient] { return Unit::normalised(ingredient.unit); }) });
    }
    return true;
}

QVector<QStringList> block(const QString& itemName, const QString& persons)
{
    QVector<QStringList> rows { header(itemName, persons) };
    QVector<ShoppingRow> scaled;
    if (!appendScaledRows(scaled, itemName, persons))
        return rows;
    rows.reserve(scaled.size() + 2);
    for (ShoppingRow& row : scaled)
        rows.append(
            { std::move(row.name), std::move(row.quantity), std::move(row.unit), QString(), QString() });
    rows.append(separator());
    return rows;
}

int blockLength(const QVector<QStringList>& rows, int headerRow)
{
    int length = 1;
    for (int row = headerRow + 1; row < rows.size(); ++row) {
        if (isHeader(rows.at(row)))
            break;
        ++length;
        if (isSeparator(rows.at(row)))
            break;
    }
    return length;
}

} // namespace PlanRows
