/*
 * Works out the month grid from a year and a month; cellDays joins the month's length with the
 * weekday of its first day.
 */
#include "calendar/MonthGrid.h"

namespace MonthGrid {

int daysInMonth(int year, int month)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return year % 4 == 0 ? 29 : 28;
    default:
        return 31;
    }
}

int weekdayOfFirst(int year, int month)
{
    // QDate counts Monday as 1 and Sunday as 7.
    return QDate(year, month, 1).dayOfWeek() % 7 + 1;
}

QVector<int> cellDays(int year, int month)
{
    const int length = daysInMonth(year, month);
    const int weekday = weekdayOfFirst(year, month);
    QVector<int> days(CellCount, 0);
    for (int cell = 0; cell < CellCount; ++cell) {
        // Day 1 lands in cell weekday - 1: a 31-day month starting on Saturday fills cells 6 to
        // 36.
        const int day = cell + 2 - weekday;
        if (day >= 1 && day <= length)
            days[cell] = day;
    }
    return days;
}

QDate firstOfMonthInRange(const QDate& date)
{
    if (!date.isValid() || date.year() < FirstYear)
        return QDate(FirstYear, 1, 1);
    if (date.year() > LastYear)
        return QDate(LastYear, 12, 1);
    return QDate(date.year(), date.month(), 1);
}

} // namespace MonthGrid
