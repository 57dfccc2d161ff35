// Loading the catalogue: file read and the rows shown in the main window's list.
#include "SettleEvents.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_LoadCatalogue(benchmark::State& state)
{
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    QStringList lines { "Meal Choices" };
    for (int i = 0; i < state.range(0); ++i)
        lines << (i % 10 == 0 ? QString("* Category %1").arg(i) : QString("Menu Item %1").arg(i));
    AtomicSave::writeLines(DataFolder::filePath("vorello-MealChoices.plist"), lines);
    for (auto _ : state) {
        App app;
        app.setQuitHandler([] {});
        app.start();
        SettleEvents::run();
        benchmark::DoNotOptimize(app.windows().existing<MenuChoices>()->rowCount());
    }
    DataFolder::resetToDefault();
}
BENCHMARK(BM_LoadCatalogue)->Arg(1000)->Unit(benchmark::kMillisecond);
