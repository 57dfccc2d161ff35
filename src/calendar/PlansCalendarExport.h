#pragma once

#include "storage/PlansFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class PlannedMeals;

// The meals on the calendar as an iCalendar file (RFC 5545) for other calendar programs: one
// all-day event per meal, its summary the meal's name, its description the menu items with their
// persons. A meal keeps its UID from one export to the next (its date, its name and which meal of
// that date and name it is), so importing the file again updates the events instead of adding
// them twice. A meal moved to another day is another event.
namespace PlansCalendarExport {

// `meals` by date, each date's in the file's order (PlannedMeals::allMeals); `stamp` the time of
// the export (DTSTAMP), taken as UTC.
QByteArray bytes(const QList<PlannedMeal>& meals, const QDateTime& stamp);
QByteArray bytes(const PlannedMeals& meals, const QDateTime& stamp);

// The UID of the `occurrence`th meal (from 0) of that date and name.
QString uid(const QDate& date, const QString& name, int occurrence);

// A content line folded as the format asks: at most 75 bytes a line, never inside a UTF-8
// character, each further line begun with a blank; every line ended by CRLF.
QByteArray folded(const QByteArray& line);
// Text for a TEXT value: backslash, semicolon, comma and line breaks escaped.
QString escaped(const QString& text);

} // namespace PlansCalendarExport
