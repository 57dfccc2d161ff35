#pragma once

#include "plan/ShoppingRow.h"

#include <QDate>
#include <QStringList>
#include <QVector>
#include <functional>

// The rows of the meal plan. Each planned menu item is a block: a header row, one row per
// ingredient scaled to the persons, and a separator row. Cells 3 and 4 (menu-item name and
// persons text) are filled in header rows only.
namespace PlanRows {

constexpr int Columns = 5;

QStringList header(const QString& itemName, const QString& persons);
QStringList separator();

bool isHeader(const QStringList& row);

// The row that heads a meal's blocks when the plan holds meals from the calendar:
// "Sat 2026-03-14: Lunch", nothing in the other cells. Neither a header nor a separator, so
// planning, the list and deleting pass it by.
QStringList mealHeading(const QDate& date, const QString& mealName);
bool isMealHeading(const QStringList& row);
// A header row's text as the delete question quotes it: from the last blank of its prefix on
// (" Stew for 2 people").
QString quotedHeader(const QStringList& row);
bool isSeparator(const QStringList& row);

// The bytes of the menu item's file; false when there is none to read.
bool readItemFile(const QString& itemName, QByteArray& content);

// One ingredient line of an item's file scaled to the persons. The ingredient is a view into the
// line as read and the quantity and unit are shared with other lines: all last only for the call.
struct ScaledLine
{
    QStringView ingredient;
    const QString& quantity;
    double quantityValue; // Quantity::readNumber(quantity)
    const QString& unit; // normalised
};

// Gives every ingredient line planning takes of the item's file (MenuItemFile::parseForPlanning),
// in the file's order. False (and no line) when it has no file.
bool forEachScaledLine(
    const QString& itemName, const QString& persons, const std::function<void(const ScaledLine&)>& take);

// Appends one row per ingredient line of the item's file: the ingredient, its portion scaled to
// the persons and the normalised unit. False (and nothing appended) when it has no file.
bool appendScaledRows(QVector<ShoppingRow>& rows, const QString& itemName, const QString& persons);

// One item's block. A menu item without a file gets its header row alone.
QVector<QStringList> block(const QString& itemName, const QString& persons);

// How many rows deleting the header at headerRow takes away: the header and the rows after it
// up to and including its separator, never into the next block or meal nor past the end.
int blockLength(const QVector<QStringList>& rows, int headerRow);

} // namespace PlanRows
