#include "plan/PlanRows.h"

#include "plan/Quantity.h"
#include "plan/RecentTexts.h"
#include "plan/Unit.h"
#include "storage/MenuItemFile.h"
#include "storage/PlanningLineReader.h"
#include "storage/PlansFile.h"
#include "storage/TextLines.h"

#include <QLocale>

namespace {

struct ScaledQuantity
{
    QString text;
    double value = 0;
};

} // namespace

namespace PlanRows {

namespace {
    // A header's first cell: the prefix, then the block's title.
    const QLatin1String HeaderPrefix("*      ");
} // namespace

QStringList header(const QString& itemName, const QString& persons)
{
    return { HeaderPrefix + PlansFile::blockTitle(itemName, persons), QString(), QString(), itemName,
        persons };
}
QStringList separator()
{
    return { QStringLiteral(" "), QString(), QString(), QString(), QString() };
}

bool isHeader(const QStringList& row)
{
    return row.size() > 3 && row.at(0).startsWith(QLatin1Char('*')) && !row.at(3).isEmpty();
}

QStringList mealHeading(const QDate& date, const QString& mealName)
{
    // Weekday names in English, as every text of the program; never a leading "*" or blank.
    return { QLocale::c().toString(date, QStringLiteral("ddd yyyy-MM-dd")) + QStringLiteral(": ") + mealName,
        QString(), QString(), QString(), QString() };
}

bool isMealHeading(const QStringList& row)
{
    // An ingredient row always has a quantity.
    return row.size() > 3 && !row.at(0).isEmpty() && !row.at(0).startsWith(QLatin1Char('*'))
        && !row.at(0).startsWith(QLatin1Char(' ')) && row.at(1).isEmpty() && row.at(3).isEmpty();
}

QString quotedHeader(const QStringList& row)
{
    return row.at(0).mid(HeaderPrefix.size() - 1);
}

bool isSeparator(const QStringList& row)
{
    // An ingredient row always has a quantity, even when its name begins with a blank.
    return row.size() > 3 && row.at(0).startsWith(QLatin1Char(' ')) && row.at(1).isEmpty()
        && row.at(3).isEmpty();
}

bool readItemFile(const QString& itemName, QByteArray& content)
{
    content.clear();
    // A row that cannot name an item's file (empty, "." or "..", or named like one of Vorello's
    // own files) is an item whose file is missing, as the editor has it.
    if (!MenuItemFile::mayNameFiles(itemName))
        return false;
    return TextLines::readBytes(MenuItemFile::filePath(itemName), content).ok();
}

bool forEachScaledLine(
    const QString& itemName, const QString& persons, const std::function<void(const ScaledLine&)>& take)
{
    QByteArray content;
    if (!readItemFile(itemName, content))
        return false;
    PlanningLineReader reader(content);
    const double personsValue = Quantity::readNumber(persons);
    const double feedsValue = Quantity::readNumber(reader.feeds());
    // Lines with the same quantity or unit share one string. Units are kept from one item to the
    // next: the same few come back in every item.
    static RecentTexts<QString> units;
    // By the portion's value: comparing numbers costs less than comparing their texts.
    RecentTexts<double, ScaledQuantity> quantities;
    QStringView ingredient;
    QStringView portion;
    QStringView unit;
    while (reader.next(ingredient, portion, unit)) {
        const double portionValue = Quantity::readNumber(portion);
        const ScaledQuantity& quantity = quantities.get(portionValue, [&] {
            QString text = Quantity::scaled(portionValue, personsValue, feedsValue);
            const double value = Quantity::readNumber(text);
            return ScaledQuantity { std::move(text), value };
        });
        const QString& normalisedUnit = units.get(unit, [unit] { return Unit::normalised(unit.toString()); });
        take({ ingredient, quantity.text, quantity.value, normalisedUnit });
    }
    return true;
}

bool appendScaledRows(QVector<ShoppingRow>& rows, const QString& itemName, const QString& persons)
{
    return forEachScaledLine(itemName, persons, [&rows](const ScaledLine& line) {
        rows.append({ line.ingredient.toString(), line.quantity, line.unit });
    });
}

QVector<QStringList> block(const QString& itemName, const QString& persons)
{
    QVector<QStringList> rows { header(itemName, persons) };
    const bool hasFile = forEachScaledLine(itemName, persons, [&rows](const ScaledLine& line) {
        rows.append({ line.ingredient.toString(), line.quantity, line.unit, QString(), QString() });
    });
    if (hasFile)
        rows.append(separator());
    return rows;
}

int blockLength(const QVector<QStringList>& rows, int headerRow)
{
    int length = 1;
    for (int row = headerRow + 1; row < rows.size(); ++row) {
        if (isHeader(rows.at(row)) || isMealHeading(rows.at(row)))
            break;
        ++length;
        if (isSeparator(rows.at(row)))
            break;
    }
    return length;
}

} // namespace PlanRows
