#pragma once

#include <QString>

// The catalogue's rows: a category row is "* " followed by the category's name; every other row
// is a menu item's name.
namespace CatalogueRows {

bool isCategoryRow(const QString& row);
QString categoryRow(const QString& name);
// The name of a category row (the row without "* ").
QString categoryName(const QString& row);

} // namespace CatalogueRows
