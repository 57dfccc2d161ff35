#pragma once

#include <QString>

// Quantities are kept as text in the lists and files; these are the rules for reading them as
// numbers and for writing numbers back.
namespace Quantity {

// The decimal number at the start of the text: an optional sign, digits, an optional point and
// decimals. Text that does not begin with a number reads as 0; whatever follows is ignored, so
// "1/2" reads as 1.
double readNumber(QStringView text);

// The patterns "#####.00", "#####.0#" and "#####": a "#" digit is shown only when significant
// (so there is no leading zero, and a whole part of more than five digits is shown in full), a
// "0" digit always. The value is rounded to the decimals shown.
QString formatTwoDecimals(double value);
QString formatUpToTwoDecimals(double value);
QString formatWhole(double value);

// An ingredient's portion scaled to the persons planned: portion x persons / feeds, at least
// 0.01, written as "#####.00", or as "#####" above 99999. A feeds text that reads as 0 counts as
// one person, so the quantity stays a number.
QString scaled(const QString& portion, const QString& persons, const QString& feeds);
// The same with the portion, persons and feeds already read as numbers (readNumber).
QString scaled(double portion, double persons, double feeds);

// Two quantity texts added up, as a merged shopping row shows the sum: "#####.0#", or "#####"
// above 99999.
QString sum(const QString& upper, const QString& lower);
// The same from the two texts' values (readNumber of each).
QString sum(double upper, double lower);
// readNumber(sum(upper, lower)), without making the text: for the partial sums of a long merge.
double sumValue(double upper, double lower);

} // namespace Quantity
