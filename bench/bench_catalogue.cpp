// The catalogue: loading it (file read and the rows shown in the main window's list), and a list of
// 10,000 rows at work: a page scrolled and a row selected, each up to the paint that shows it,
// and what a row adds to the heap. BM_CatalogueMemoryPerRow is meant to be run alone
// (--benchmark_filter=CatalogueMemory), like BM_LargePlanMemory.
#include "HeapInUse.h"
#include "SettleEvents.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "platform/RowTableView.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The list file of `rows` rows: a category row, then nine menu items, and again. With `accented`,
// the second row is "Crème Brûlée": a file of other bytes than ASCII, as imports leave it.
QStringList catalogueLines(int rows, bool accented = false)
{
    QStringList lines { QStringLiteral("Meal Choices") };
    for (int i = 0; i < rows; ++i)
        lines << (i % 10 == 0 ? QStringLiteral("* Category %1").arg(i / 10)
                              : QStringLiteral("Menu Item %1").arg(i));
    if (accented && rows > 1)
        lines[2] = QStringLiteral("Cr\u00E8me Br\u00FBl\u00E9e");
    return lines;
}

// Vorello started on a data folder of its own whose catalogue has `rows` rows, the main window
// painted and the start-up's later work done.
class ShownCatalogue
{
public:
    explicit ShownCatalogue(int rows)
    {
        DataFolder::setPath(m_dir.path());
        AtomicSave::writeLines(
            DataFolder::filePath(QStringLiteral("vorello-MealChoices.plist")), catalogueLines(rows));
        m_app = std::make_unique<App>();
        m_app->setQuitHandler([] {});
        m_app->start();
        SettleEvents::run();
        m_main = m_app->windows().existing<MenuChoices>();
    }
    ~ShownCatalogue()
    {
        m_app.reset();
        DataFolder::resetToDefault();
    }
    MenuChoices* main() const { return m_main; }
    RowTableView* list() const { return m_main->MenuItemChoices(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<App> m_app;
    MenuChoices* m_main = nullptr;
};

// Counts the paints of a widget.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// A click of the left button on the middle of a row, as the window system delivers it.
void clickRow(RowTableView* list, int row)
{
    QWidget* viewport = list->viewport();
    const QPointF at = list->visualRect(list->model()->index(row, 0)).center();
    const QPointF global = viewport->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
}

} // namespace

static void BM_LoadCatalogue(benchmark::State& state)
{
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    AtomicSave::writeLines(DataFolder::filePath(QStringLiteral("vorello-MealChoices.plist")),
        catalogueLines(int(state.range(0)), state.range(1) != 0));
    for (auto _ : state) {
        App app;
        app.setQuitHandler([] {});
        app.start();
        SettleEvents::run();
        benchmark::DoNotOptimize(app.windows().existing<MenuChoices>()->rowCount());
    }
    DataFolder::resetToDefault();
}
// Arguments: rows, and whether one of them is accented.
BENCHMARK(BM_LoadCatalogue)
    ->Args({ 1000, 0 })
    ->Args({ 10000, 0 })
    ->Args({ 10000, 1 })
    ->Unit(benchmark::kMillisecond);

// A click in the scroll bar's groove, a page down (at the end: up, back to the top), and the list
// painted again.
static void BM_CatalogueScrollPage(benchmark::State& state)
{
    ShownCatalogue catalogue(int(state.range(0)));
    QScrollBar* bar = catalogue.list()->verticalScrollBar();
    auto action = QAbstractSlider::SliderPageStepAdd;
    PaintCount painted(catalogue.list()->viewport());
    for (auto _ : state) {
        if (bar->value() == bar->maximum())
            action = QAbstractSlider::SliderPageStepSub;
        else if (bar->value() == bar->minimum())
            action = QAbstractSlider::SliderPageStepAdd;
        bar->triggerAction(action);
        SettleEvents::run();
    }
    state.counters["rows"] = catalogue.main()->rowCount();
    state.counters["paints_per_page"] = double(painted.paints) / double(state.iterations());
    state.counters["pages_to_the_end"] = double(bar->maximum() - bar->minimum()) / bar->pageStep();
}
BENCHMARK(BM_CatalogueScrollPage)->Arg(10000)->Unit(benchmark::kMillisecond);

// A click on a row in the middle of the list, another row each time, and the list painted again.
static void BM_CatalogueSelectRow(benchmark::State& state)
{
    const int rows = int(state.range(0));
    ShownCatalogue catalogue(rows);
    RowTableView* list = catalogue.list();
    list->scrollTo(list->model()->index(rows / 2, 0), QAbstractItemView::PositionAtTop);
    SettleEvents::run();
    const int first = list->rowAt(0);
    int row = first;
    PaintCount painted(list->viewport());
    for (auto _ : state) {
        row = row == first + 1 ? first + 4 : first + 1;
        clickRow(list, row);
        SettleEvents::run();
    }
    if (catalogue.main()->selectedRow() != row)
        state.SkipWithError("the row clicked was not selected");
    state.counters["rows"] = catalogue.main()->rowCount();
    state.counters["paints_per_click"] = double(painted.paints) / double(state.iterations());
}
BENCHMARK(BM_CatalogueSelectRow)->Arg(10000)->Unit(benchmark::kMillisecond);

// What a row adds to the heap: Vorello started on 10,000 rows against Vorello started on none,
// both after a first start whose caches (fonts, styles) are no row's.
static void BM_CatalogueMemoryPerRow(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        std::make_unique<ShownCatalogue>(0).reset();
        size_t before = heapInUse();
        auto shown = std::make_unique<ShownCatalogue>(0);
        const double empty = double(heapInUse()) - double(before);
        shown.reset();
        before = heapInUse();
        shown = std::make_unique<ShownCatalogue>(rows);
        const double full = double(heapInUse()) - double(before);
        state.counters["rows"] = shown->main()->rowCount();
        state.counters["bytes_per_row"] = (full - empty) / rows;
    }
}
BENCHMARK(BM_CatalogueMemoryPerRow)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
