#pragma once

#include "storage/AtomicSave.h"
#include "storage/PlansFile.h"

#include <QDate>
#include <QStringList>

// A year of meals put on the calendar, as the benchmarks hold it: three a day (1,095 in 2026),
// each of three of the menu items "Menu Item 0" to "Menu Item <itemCount - 1>" for 4 persons,
// written as "vorello-Plans.txt" into the data folder in use.
inline bool writeYearOfMeals(int itemCount)
{
    const QStringList meals { QStringLiteral("Breakfast"), QStringLiteral("Lunch"),
        QStringLiteral("Dinner") };
    QByteArray bytes = PlansFile::header().toUtf8() + '\n';
    int item = 0;
    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
        for (const QString& meal : meals) {
            for (int block = 0; block < 3; ++block, ++item) {
                const QString name = QStringLiteral("Menu Item %1").arg(item % itemCount);
                bytes += (PlansFile::dateText(day) + QLatin1Char('\t') + meal + QLatin1Char('\t') + name
                    + QStringLiteral("\t4\n"))
                             .toUtf8();
            }
        }
    }
    return AtomicSave::writeBytes(PlansFile::filePath(), bytes).ok;
}
