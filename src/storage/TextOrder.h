#pragma once

#include <QString>
#include <QStringList>

// How Vorello compares and sorts texts: without regard to letter case, nothing trimmed.
namespace TextOrder {

// The text in case-folded form: comparing folded texts code unit by code unit is the same as
// comparing the texts without regard to letter case. A text already folded is returned shared.
QString foldedKey(const QString& text);

bool equal(const QString& a, const QString& b);
bool lessThan(const QString& a, const QString& b);

// Ascending; texts equal but for letter case keep their order.
void sortAscending(QStringList& texts);

} // namespace TextOrder
