// The meals on the calendar. A year of them (three a day, 1,095 meals of three items each):
// reading the file, saving it after a change, and what a change of the calendar's month asks
// (the month's days with meals and the chosen day's meals), each against one frame (16 ms). A
// week's shopping list (21 meals of three items, 12 ingredient lines each) merged, and written as
// "Save List As..." writes it, against the floor of only reading those item files (at most 2x).
#include "ReadItemFiles.h"
#include "calendar/PlannedMeals.h"
#include "plan/PlannedShoppingList.h"
#include "storage/DataFolder.h"
#include "storage/GuardedSave.h"
#include "storage/MenuItemFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int ItemsPerMeal = 3;
constexpr int IngredientLines = 12;
constexpr int DistinctItems = 40;
const QDate FirstDay(2027, 1, 1);

QString itemName(int index)
{
    return QStringLiteral("Menu Item %1").arg(index % DistinctItems);
}

// Three meals a day for a year, each of three items for two to seven persons.
QByteArray plannedYear()
{
    QByteArray content = "Vorello Plans\n";
    int block = 0;
    for (QDate day = FirstDay; day.year() == FirstDay.year(); day = day.addDays(1)) {
        for (const char* meal : { "Breakfast", "Lunch", "Supper" }) {
            for (int item = 0; item < ItemsPerMeal; ++item, ++block)
                content += PlansFile::dateText(day).toLatin1() + '\t' + meal + '\t' + itemName(block).toUtf8()
                    + '\t' + QByteArray::number(2 + block % 6) + '\n';
        }
    }
    return content;
}

// A data folder with the year of meals and the item files they name.
struct Folder
{
    QTemporaryDir dir;

    Folder()
    {
        DataFolder::setPath(dir.path());
        QFile plans(PlansFile::filePath());
        plans.open(QIODevice::WriteOnly);
        plans.write(plannedYear());
        plans.close();
        const QStringList units { "cup", "tsp", "Tbs", "lb", "ea", "oz" };
        for (int item = 0; item < DistinctItems; ++item) {
            MenuItemRecord record { itemName(item), QStringLiteral("4"), {} };
            for (int line = 0; line < IngredientLines; ++line) {
                const int key = item * 7 + line * 3;
                record.ingredients.append({ QStringLiteral("Ingredient %1").arg(key % 90),
                    QString::number(1 + (key % 5) * 0.25), units.at(key % units.size()) });
            }
            MenuItemFile::write(MenuItemFile::filePath(record.name), record);
        }
        GuardedSave::setServices([] { return QDateTime::currentDateTime(); }, [](const QString&) {});
    }
    ~Folder() { DataFolder::resetToDefault(); }
};

// The first week's meals, as the calendar gives them for "Shopping List for Days...".
QList<PlannedMeal> firstWeek()
{
    PlannedMeals plans;
    plans.load();
    QList<PlannedMeal> meals;
    for (const PlannedMeals::Meal& meal : plans.mealsBetween(FirstDay, FirstDay.addDays(6)))
        meals.append(meal.planned());
    return meals;
}

QStringList itemsOf(const QList<PlannedMeal>& meals)
{
    QStringList names;
    for (const PlannedMeal& meal : meals) {
        for (const PlannedBlock& block : meal.blocks)
            names.append(block.item);
    }
    return names;
}

} // namespace

static void BM_PlansRead(benchmark::State& state)
{
    Folder folder;
    int meals = 0;
    for (auto _ : state) {
        PlannedMeals plans;
        plans.load();
        meals = plans.mealCount();
    }
    state.counters["meals"] = meals;
}
BENCHMARK(BM_PlansRead)->Unit(benchmark::kMillisecond);

static void BM_PlansSave(benchmark::State& state)
{
    Folder folder;
    PlannedMeals plans;
    plans.load();
    const int moved = plans.mealsOn(FirstDay.addDays(100)).value(0).id;
    int step = 0;
    for (auto _ : state) {
        // A meal moved to another day and back: each save writes a changed file.
        plans.move(moved, FirstDay.addDays(100 + (++step % 2)));
        const GuardedSave::Result saved = plans.save();
        if (!saved.ok || !saved.written)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_PlansSave)->Unit(benchmark::kMillisecond);

static void BM_PlansMonthChange(benchmark::State& state)
{
    Folder folder;
    PlannedMeals plans;
    plans.load();
    int month = 0;
    for (auto _ : state) {
        const QDate first = FirstDay.addMonths(month++ % 12);
        benchmark::DoNotOptimize(plans.mealCountsInMonth(first.year(), first.month()));
        benchmark::DoNotOptimize(plans.mealsOn(first.addDays(13)));
    }
}
BENCHMARK(BM_PlansMonthChange)->Unit(benchmark::kMicrosecond);

static void BM_WeekItemFilesRead(benchmark::State& state)
{
    Folder folder;
    const QStringList names = itemsOf(firstWeek());
    readItemFiles(names);
    for (auto _ : state)
        benchmark::DoNotOptimize(readItemFiles(names));
    state.counters["blocks"] = double(names.size());
}
BENCHMARK(BM_WeekItemFilesRead)->Unit(benchmark::kMicrosecond);

static void BM_WeekListMerged(benchmark::State& state)
{
    Folder folder;
    const QList<PlannedMeal> meals = firstWeek();
    PlannedShoppingList::mergedRows(meals);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlannedShoppingList::mergedRows(meals));
    state.counters["rows"] = double(PlannedShoppingList::mergedRows(meals).size());
}
BENCHMARK(BM_WeekListMerged)->Unit(benchmark::kMicrosecond);

static void BM_WeekListMarkdown(benchmark::State& state)
{
    Folder folder;
    const QList<PlannedMeal> meals = firstWeek();
    const QString title = QStringLiteral("2027-01-01 to 2027-01-07");
    PlannedShoppingList::markdown(title, meals);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlannedShoppingList::markdown(title, meals));
}
BENCHMARK(BM_WeekListMarkdown)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
