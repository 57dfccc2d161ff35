#pragma once

#include <QDate>
#include <QVector>

// The calendar's month grid: 37 day cells, seven to a row from Sunday, for the months from
// January 1904 to December 2039.
namespace MonthGrid {

constexpr int CellCount = 37;
constexpr int FirstYear = 1904;
constexpr int LastYear = 2039;

// 31, 30, or for February 29 in every year divisible by 4 (the one century year in range,
// 2000, is a leap year).
int daysInMonth(int year, int month);
// 1 = Sunday ... 7 = Saturday.
int weekdayOfFirst(int year, int month);
// The day number shown in each of the 37 cells, 0 for a hidden cell.
QVector<int> cellDays(int year, int month);
// Day 1 of the date's month, or of the nearest month inside the range.
QDate firstOfMonthInRange(const QDate& date);

} // namespace MonthGrid
