// Preparing the shopping list from a plan of N ingredient rows (N/20 planned items of 20
// ingredient lines each, about half of the rows merging), against the floor of only reading
// the same item files; the same with a shop chosen whose remembered order holds nine in ten
// of the ingredients, in reverse name order; and the same with "Combine Units" ticked, which
// makes each ingredient's cup, tsp and Tbs rows one.
#include "ReadItemFiles.h"
#include "SettleEvents.h"
#include "app/App.h"
#include "plan/ActivityMenu.h"
#include "plan/ShList.h"
#include "plan/ShopControls.h"
#include "plan/ShopOrders.h"
#include "platform/RowTableModel.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int LinesPerItem = 20;

// Writes the item files into the current data folder and returns their names. Every
// ingredient and unit occurs twice over all items, so the merge halves the rows.
QStringList writeItemFiles(int rowCount)
{
    const QStringList units { "cup", "tsp", "Tbs", "lb" };
    const int itemCount = rowCount / LinesPerItem;
    const int distinct = rowCount / 2;
    QStringList names;
    for (int item = 0; item < itemCount; ++item) {
        const QString name = QStringLiteral("Menu Item %1").arg(item);
        MenuItemRecord record { name, QStringLiteral("4"), {} };
        for (int line = 0; line < LinesPerItem; ++line) {
            const int key = (item * LinesPerItem + line) % distinct;
            QString ingredient = QStringLiteral("Ingredient %1").arg(key / units.size());
            if (item % 2 == 1)
                ingredient = ingredient.toLower();
            record.ingredients.append(
                { ingredient, QString::number(1 + (key % 7) * 0.25), units.at(key % units.size()) });
        }
        MenuItemFile::write(MenuItemFile::filePath(name), record);
        names.append(name);
    }
    return names;
}

} // namespace

static void BM_ReadItemFiles(benchmark::State& state)
{
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    const QStringList names = writeItemFiles(static_cast<int>(state.range(0)));
    // Both benchmarks run once untimed, so that each shows its steady cost.
    readItemFiles(names);
    for (auto _ : state)
        benchmark::DoNotOptimize(readItemFiles(names));
    DataFolder::resetToDefault();
}
BENCHMARK(BM_ReadItemFiles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

namespace {

// A shop "Bench Market" that knows nine in ten of the ingredients, in reverse name order.
void writeShopOrder(int rowCount)
{
    QStringList order;
    const int ingredients = rowCount / 2 / 4;
    for (int i = ingredients - 1; i >= 0; --i) {
        if (i % 10 != 0)
            order.append(QStringLiteral("Ingredient %1").arg(i));
    }
    ShopOrders orders;
    orders.addShop(QStringLiteral("Bench Market"));
    orders.remember(QStringLiteral("Bench Market"), order);
    orders.save();
}

void prepareShoppingList(benchmark::State& state, bool withShop, bool combineUnits = false)
{
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    const QStringList names = writeItemFiles(static_cast<int>(state.range(0)));
    if (withShop)
        writeShopOrder(static_cast<int>(state.range(0)));
    {
        App app;
        app.setQuitHandler([] {});
        app.start();
        auto* plan = app.windows().showWindow<ActivityMenu>();
        plan->appendPlannedItems(names, QStringLiteral("6"));
        plan->ActivityDescription()->setText(QStringLiteral("Benchmark"));
        plan->PrepareShList_Action();
        SettleEvents::run();
        if (withShop)
            app.windows().existing<ShList>()->shopControls()->shopChoice()->setCurrentIndex(1);
        app.windows().existing<ShList>()->combineUnits()->setChecked(combineUnits);
        int rows = 0;
        for (auto _ : state) {
            plan->PrepareShList_Action();
            SettleEvents::run();
            rows = app.windows().existing<ShList>()->shoppingModel()->rowCount();
        }
        state.counters["rows"] = rows;
    }
    DataFolder::resetToDefault();
}

} // namespace

static void BM_PrepareShoppingList(benchmark::State& state)
{
    prepareShoppingList(state, false);
}
BENCHMARK(BM_PrepareShoppingList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_PrepareShoppingListWithShop(benchmark::State& state)
{
    prepareShoppingList(state, true);
}
BENCHMARK(BM_PrepareShoppingListWithShop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_PrepareShoppingListCombined(benchmark::State& state)
{
    prepareShoppingList(state, false, true);
}
BENCHMARK(BM_PrepareShoppingListCombined)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
