#pragma once

#include "plan/ShoppingRow.h"
#include "storage/MenuItemFile.h"

#include <QStringList>
#include <QVector>

// The rows of the meal plan. Each planned menu item is a block: a header row, one row per
// ingredient scaled to the persons, and a separator row. Cells 3 and 4 (menu-item name and
// persons text) are filled in header rows only.
namespace PlanRows {

constexpr int Columns = 5;

QStringList header(const QString& itemName, const QString& persons);
QStringList separator();

bool isHeader(const QStringList& row);
bool isSeparator(const QStringList& row);

// The menu item's file as planning reads it; false when there is none to read.
bool readItemFile(const QString& itemName, MenuItemFile::PlanningContent& content);

// Appends one row per ingredient line of the item's file: the ingredient, its portion scaled to
// the persons and the normalised unit. False (and nothing appended) when it has no file.
bool appendScaledRows(QVector<ShoppingRow>& rows, const QString& itemName, const QString& persons);

// One item's block. A menu item without a file gets its header row alone.
QVector<QStringList> block(const QString& itemName, const QString& persons);

// How many rows deleting the header at headerRow takes away: the header and the rows after it
// up to and including its separator, never into the next block nor past the end.
int blockLength(const QVector<QStringList>& rows, int headerRow);

} // namespace PlanRows
