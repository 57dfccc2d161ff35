// Changing the calendar's month with a year of meals on it (3 meals a day of 3 menu items each,
// 1,095 meals), against the same change with no meal planned. The target is one frame (16 ms).
#include "SettleEvents.h"
#include "YearOfMeals.h"
#include "app/App.h"
#include "calendar/Calendar.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void writeMealsAndItems()
{
    writeYearOfMeals(40);
    for (int index = 0; index < 40; ++index) {
        const QString name = QStringLiteral("Menu Item %1").arg(index);
        MenuItemFile::write(MenuItemFile::filePath(name), { name, QStringLiteral("4"), {} });
    }
}

void changeMonth(benchmark::State& state, bool withMeals)
{
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    if (withMeals)
        writeMealsAndItems();
    {
        App app;
        app.setQuitHandler([] {});
        auto* calendar = app.windows().showWindow<Calendar>();
        calendar->GetDate(QDate(2026, 6, 1));
        SettleEvents::run();
        bool forward = true;
        for (auto _ : state) {
            // June and July by turns: the same work every round.
            if (forward)
                calendar->PushButton1_Action();
            else
                calendar->PushButton2_Action();
            forward = !forward;
            SettleEvents::run();
        }
        calendar->close();
        SettleEvents::run();
    }
    DataFolder::resetToDefault();
}

} // namespace

static void BM_CalendarMonthChange(benchmark::State& state)
{
    changeMonth(state, false);
}
BENCHMARK(BM_CalendarMonthChange)->Unit(benchmark::kMillisecond);

static void BM_CalendarMonthChangeYearOfMeals(benchmark::State& state)
{
    changeMonth(state, true);
}
BENCHMARK(BM_CalendarMonthChangeYearOfMeals)->Unit(benchmark::kMillisecond);
