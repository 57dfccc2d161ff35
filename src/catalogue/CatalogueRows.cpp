/*
 * Builds and reads category rows by their "* " prefix; categoryName drops the first two characters
 * of whatever row it is given.
 */
#include "catalogue/CatalogueRows.h"

namespace {
const QLatin1String CategoryPrefix("* ");
} // namespace

namespace CatalogueRows {

bool isCategoryRow(const QString& row)
{
    return row.startsWith(CategoryPrefix);
}

QString categoryRow(const QString& name)
{
    return CategoryPrefix + name;
}

QString categoryName(const QString& row)
{
    return row.mid(CategoryPrefix.size());
}

} // namespace CatalogueRows
