// The largest plan the program admits: all 1000 catalogue items of 100 ingredient lines each,
// about 100,000 plan rows, planned through the real windows offscreen, each timing ending when
// the event loop has painted what changed. Planning and preparing the shopping list are held
// against the floor of only reading the same files; deleting one block against planning it all;
// BM_LargePlanPairedRatios times all three in every round beside the floor, which a noisy
// machine disturbs less than separate benchmarks. BM_LargePlanMemory reports what the plan and
// its shopping list add to the heap, per plan row; run it alone
// (--benchmark_filter=LargePlanMemory): after the other benchmarks of this file the heap they
// leave behind raises the figure by a quarter.
#include "HeapInUse.h"
#include "ReadItemFiles.h"
#include "SettleEvents.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "plan/ActivityMenu.h"
#include "plan/PlanRows.h"
#include "plan/ShList.h"
#include "platform/Platform.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/Module1.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr int ItemCount = 1000;
constexpr int LinesPerItem = 100;

// Answers every question with "OK" and every notice silently.
class AgreeingMessageBoxes : public MessageBoxes
{
public:
    void message(const QString&) override { }
    bool confirm(const QString&) override { return true; }
    int choose(const Dialog&) override { return 0; }
    void beep() override { }
};

// A data folder with the catalogue of ItemCount items and their files: 3000 different
// ingredients in six units, so that the shopping list merges some rows and keeps most.
class LargeCatalogue
{
public:
    LargeCatalogue()
    {
        DataFolder::setPath(m_dir.path());
        static const char* const units[] = { "cup", "lb", "oz", "tsp", "Tbs", "ea" };
        QStringList catalogue { QStringLiteral("Meal Choices") };
        for (int item = 0; item < ItemCount; ++item) {
            MenuItemRecord record { QStringLiteral("Menu Item %1").arg(item), QString::number(2 + item % 6),
                {} };
            for (int line = 0; line < LinesPerItem; ++line) {
                const int key = (item * 37 + line * 101) % 3000;
                record.ingredients.append(
                    { QStringLiteral("Ingredient - Group %1 - Kind %2").arg(key % 30).arg(key),
                        QString::number(0.25 + (line % 9) * 0.5), QLatin1String(units[(item + line) % 6]) });
            }
            MenuItemFile::write(MenuItemFile::filePath(record.name), record);
            catalogue << record.name;
            m_names << record.name;
        }
        AtomicSave::writeLines(DataFolder::filePath(QStringLiteral("vorello-MealChoices.plist")), catalogue);
    }
    ~LargeCatalogue() { DataFolder::resetToDefault(); }

    const QStringList& names() const { return m_names; }

private:
    QTemporaryDir m_dir;
    QStringList m_names;
};

// The application started on the large catalogue, with every item selected in the main list.
class PlanningSession
{
public:
    PlanningSession()
    {
        Platform::setMessageBoxes(std::make_unique<AgreeingMessageBoxes>());
        m_app.setQuitHandler([] {});
        m_app.start();
        m_app.completeStartUp();
        SettleEvents::run();
        m_main = m_app.windows().existing<MenuChoices>();
        m_main->MenuItemChoices()->selectAll();
        Module1::NP = QStringLiteral("6");
    }
    ~PlanningSession() { Platform::reset(); }

    // "Enter" in the persons dialog: the selected items into the plan, the plan window shown
    // and painted.
    ActivityMenu* planAll()
    {
        m_main->ShowMenuItemAndIngredients();
        auto* plan = m_app.windows().showWindow<ActivityMenu>();
        SettleEvents::run();
        return plan;
    }
    App& app() { return m_app; }

private:
    App m_app;
    MenuChoices* m_main = nullptr;
};

template<typename Work> double millisecondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each round's `parts` over its `wholes`.
std::vector<double> ratios(const std::vector<double>& parts, const std::vector<double>& wholes)
{
    std::vector<double> result(parts.size());
    std::transform(parts.begin(), parts.end(), wholes.begin(), result.begin(), std::divides<>());
    return result;
}

// The median and quartiles of the values, as counters named after `name`.
void reportSpread(benchmark::State& state, const std::string& name, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const auto at = [&values](double fraction) {
        return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
    };
    state.counters[name] = at(0.5);
    state.counters[name + "_q1"] = at(0.25);
    state.counters[name + "_q3"] = at(0.75);
}

} // namespace

static void BM_LargePlanReadFiles(benchmark::State& state)
{
    LargeCatalogue data;
    readItemFiles(data.names());
    for (auto _ : state)
        benchmark::DoNotOptimize(readItemFiles(data.names()));
}
BENCHMARK(BM_LargePlanReadFiles)->Unit(benchmark::kMillisecond);

static void BM_LargePlanPlanAll(benchmark::State& state)
{
    LargeCatalogue data;
    PlanningSession session;
    ActivityMenu* plan = session.planAll();
    for (auto _ : state) {
        state.PauseTiming();
        plan->planModel()->clear();
        state.ResumeTiming();
        session.planAll();
    }
    state.counters["rows"] = plan->planModel()->rowCount();
}
BENCHMARK(BM_LargePlanPlanAll)->Unit(benchmark::kMillisecond);

static void BM_LargePlanDeleteBlock(benchmark::State& state)
{
    LargeCatalogue data;
    PlanningSession session;
    ActivityMenu* plan = session.planAll();
    const int header = ItemCount / 2 * (LinesPerItem + 2);
    const QString name = plan->planModel()->cell(header, 3);
    for (auto _ : state) {
        plan->ExtendedIngredients()->selectOnly(header);
        plan->DeleteMenuItem_Action();
        SettleEvents::run();
        state.PauseTiming();
        // The same block back in the same place, so that every round deletes alike.
        QVector<QStringList> rows = plan->planModel()->rows();
        const QVector<QStringList> block = PlanRows::block(name, QStringLiteral("6"));
        rows.insert(header, block.size(), QStringList());
        std::copy(block.begin(), block.end(), rows.begin() + header);
        plan->planModel()->setRows(std::move(rows));
        SettleEvents::run();
        state.ResumeTiming();
    }
    state.counters["rows"] = plan->planModel()->rowCount();
}
BENCHMARK(BM_LargePlanDeleteBlock)->Unit(benchmark::kMillisecond);

static void BM_LargePlanPrepareShoppingList(benchmark::State& state)
{
    LargeCatalogue data;
    PlanningSession session;
    ActivityMenu* plan = session.planAll();
    plan->ActivityDescription()->setText(QStringLiteral("Benchmark"));
    plan->PrepareShList_Action();
    SettleEvents::run();
    int rows = 0;
    for (auto _ : state) {
        plan->PrepareShList_Action();
        SettleEvents::run();
        rows = session.app().windows().existing<ShList>()->shoppingModel()->rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LargePlanPrepareShoppingList)->Unit(benchmark::kMillisecond);

// Planning, deleting one block and preparing, each timed in the same round as the floor, so that
// a slower or faster spell of the machine touches them alike: the rounds' ratios, median and
// quartiles (planning and preparing to the floor, deleting to planning), and each one's own time.
// Each is timed until the event loop has painted what changed; delete_change_ratio is deleting
// without that paint, the model change alone.
static void BM_LargePlanPairedRatios(benchmark::State& state)
{
    LargeCatalogue data;
    PlanningSession session;
    ActivityMenu* plan = session.planAll();
    plan->ActivityDescription()->setText(QStringLiteral("Benchmark"));
    plan->PrepareShList_Action();
    SettleEvents::run();
    const int header = ItemCount / 2 * (LinesPerItem + 2);
    std::vector<double> floors;
    std::vector<double> plannings;
    std::vector<double> deletings;
    std::vector<double> changes;
    std::vector<double> preparings;
    for (auto _ : state) {
        const double floor = millisecondsOf([&] { benchmark::DoNotOptimize(readItemFiles(data.names())); });
        plan->planModel()->clear();
        const double planning = millisecondsOf([&] { session.planAll(); });
        // Deleting, timed to the end of its model change and to the end of the paint after it.
        double changing = 0;
        const double deleting = millisecondsOf([&] {
            changing = millisecondsOf([&] {
                plan->ExtendedIngredients()->selectOnly(header);
                plan->DeleteMenuItem_Action();
            });
            SettleEvents::run();
        });
        const double preparing = millisecondsOf([&] {
            plan->PrepareShList_Action();
            SettleEvents::run();
        });
        floors.push_back(floor);
        plannings.push_back(planning);
        deletings.push_back(deleting);
        changes.push_back(changing);
        preparings.push_back(preparing);
    }
    reportSpread(state, "floor_ms", floors);
    reportSpread(state, "plan_ms", plannings);
    reportSpread(state, "delete_ms", deletings);
    reportSpread(state, "prepare_ms", preparings);
    reportSpread(state, "plan_ratio", ratios(plannings, floors));
    reportSpread(state, "delete_ratio", ratios(deletings, plannings));
    reportSpread(state, "delete_change_ratio", ratios(changes, plannings));
    reportSpread(state, "prepare_ratio", ratios(preparings, floors));
}
BENCHMARK(BM_LargePlanPairedRatios)->Iterations(25)->Unit(benchmark::kMillisecond);

static void BM_LargePlanMemory(benchmark::State& state)
{
    LargeCatalogue data;
    for (auto _ : state) {
        PlanningSession session;
        const size_t before = heapInUse();
        ActivityMenu* plan = session.planAll();
        const size_t planned = heapInUse();
        plan->ActivityDescription()->setText(QStringLiteral("Benchmark"));
        plan->PrepareShList_Action();
        SettleEvents::run();
        const size_t prepared = heapInUse();
        const double rows = plan->planModel()->rowCount();
        state.counters["plan_rows"] = rows;
        state.counters["list_rows"] = session.app().windows().existing<ShList>()->shoppingModel()->rowCount();
        state.counters["plan_bytes_per_row"] = (double(planned) - double(before)) / rows;
        state.counters["list_bytes_per_plan_row"] = (double(prepared) - double(planned)) / rows;
        state.counters["bytes_per_plan_row"] = (double(prepared) - double(before)) / rows;
    }
}
BENCHMARK(BM_LargePlanMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
