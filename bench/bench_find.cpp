// Finding in a catalogue of 10,000 menu items under 1,000 categories, each item with 12
// ingredients of the built-in vocabulary and a recipe note of about 80 words:
//  - FindReadIndex: reading every item file and note into the index (the core alone);
//  - FindFirstResult: from Edit > "Find..." in the real window to the list narrowed by what the
//    files hold (the words typed before the files are read);
//  - FindOpenBar: the same up to the list narrowed by names and categories, shown at once;
//  - FindQuery: matching one query in the index (the core alone);
//  - FindKeystroke: a keystroke in the find field to the narrowed list painted (the real window).
#include "SettleEvents.h"
#include "app/App.h"
#include "catalogue/CatalogueFind.h"
#include "catalogue/CatalogueIndex.h"
#include "catalogue/FindBar.h"
#include "catalogue/MenuChoices.h"
#include "editor/BuiltInIngredients.h"
#include "platform/RowTableView.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"
#include "storage/NotesFolder.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Items = 10000;
constexpr int ItemsPerCategory = 10;

// Words of notes: common cooking words and made-up ones, so that the dictionary is as large as
// that of real notes.
QString noteWord(QRandomGenerator& random)
{
    static const char* const common[]
        = { "stir", "simmer", "until", "golden", "add", "the", "and", "bake", "minutes", "oven", "heat",
              "serve", "with", "fresh", "chopped", "garlic", "onion", "pan", "cover", "season", "salt",
              "pepper", "whisk", "cream", "butter", "hot", "cool", "slice", "thinly", "overnight" };
    if (random.bounded(3) > 0)
        return QLatin1String(common[random.bounded(int(std::size(common)))]);
    static const char* const syllables[] = { "ka", "ro", "mi", "sen", "tol", "bra", "qui", "zel", "po", "nar",
        "ve", "lu", "dro", "fa", "gis", "hem" };
    QString word;
    const int length = 2 + random.bounded(3);
    for (int i = 0; i < length; ++i)
        word += QLatin1String(syllables[random.bounded(int(std::size(syllables)))]);
    return word;
}

// The data folder of the benchmarks, written once.
const QString& dataFolder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    static QString path;
    if (dir)
        return path;
    dir = std::make_unique<QTemporaryDir>();
    path = dir->path();
    DataFolder::setPath(path);
    QDir(path).mkdir(NotesFolder::name());
    const QStringList vocabulary = BuiltInIngredients::list();
    static const char* const dishes[]
        = { "Soup", "Stew", "Pie", "Salad", "Bread", "Cake", "Curry", "Roast", "Pasta", "Tart" };
    QRandomGenerator random(35);
    QStringList catalogue { QStringLiteral("Meal Choices") };
    for (int item = 0; item < Items; ++item) {
        if (item % ItemsPerCategory == 0)
            catalogue << QStringLiteral("* Category %1").arg(item / ItemsPerCategory);
        MenuItemRecord record;
        record.name
            = QStringLiteral("%1 %2 %3").arg(noteWord(random), QLatin1String(dishes[item % 10])).arg(item);
        record.name[0] = record.name[0].toUpper();
        record.feeds = QStringLiteral("4");
        for (int row = 0; row < 12; ++row)
            record.ingredients.append({ vocabulary.at(random.bounded(int(vocabulary.size()))),
                QStringLiteral("1"), QStringLiteral("cup") });
        MenuItemFile::write(MenuItemFile::filePath(record.name), record);
        QStringList note;
        for (int word = 0; word < 80; ++word)
            note << noteWord(random);
        AtomicSave::writeLines(NotesFolder::notePath(record.name), { note.join(QLatin1Char(' ')) + '.' });
        catalogue << record.name;
    }
    AtomicSave::writeLines(DataFolder::filePath(QStringLiteral("vorello-MealChoices.plist")), catalogue);
    return path;
}

QStringList catalogueRows()
{
    QStringList rows;
    TextLines::read(DataFolder::filePath(QStringLiteral("vorello-MealChoices.plist")), rows);
    rows.removeFirst();
    return rows;
}

MenuChoices* startWindow(App& app)
{
    app.setQuitHandler([] {});
    app.start();
    SettleEvents::run();
    return app.windows().existing<MenuChoices>();
}

void waitForIndex(MenuChoices* main)
{
    while (!main->find()->isIndexCurrent())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    SettleEvents::run();
}

} // namespace

static void BM_FindReadIndex(benchmark::State& state)
{
    DataFolder::setPath(dataFolder());
    const QStringList rows = catalogueRows();
    for (auto _ : state) {
        CatalogueIndex index;
        index.setRows(rows);
        index.refresh();
        benchmark::DoNotOptimize(index.itemCount());
    }
    DataFolder::resetToDefault();
}
BENCHMARK(BM_FindReadIndex)->Unit(benchmark::kMillisecond);

static void BM_FindFirstResult(benchmark::State& state)
{
    DataFolder::setPath(dataFolder());
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<App>();
        MenuChoices* main = startWindow(*app);
        state.ResumeTiming();
        main->menuBar()->findChild<QAction*>(QStringLiteral("FindMenuItems"))->trigger();
        main->find()->bar()->field()->setText(QStringLiteral("flour simmer"));
        waitForIndex(main);
        benchmark::DoNotOptimize(main->MenuItemChoices()->rowModel()->rowCount());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    DataFolder::resetToDefault();
}
BENCHMARK(BM_FindFirstResult)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same up to the list narrowed by names and categories, before the files are read.
static void BM_FindOpenBar(benchmark::State& state)
{
    DataFolder::setPath(dataFolder());
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<App>();
        MenuChoices* main = startWindow(*app);
        state.ResumeTiming();
        main->menuBar()->findChild<QAction*>(QStringLiteral("FindMenuItems"))->trigger();
        main->find()->bar()->field()->setText(QStringLiteral("soup 12"));
        SettleEvents::run();
        benchmark::DoNotOptimize(main->MenuItemChoices()->rowModel()->rowCount());
        state.PauseTiming();
        waitForIndex(main);
        app.reset();
        state.ResumeTiming();
    }
    DataFolder::resetToDefault();
}
BENCHMARK(BM_FindOpenBar)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {
const char* const Queries[]
    = { "s", "so", "sou", "soup", "flour", "flour simmer", "cheese garlic oven", "creme", "zzzz" };
}

static void BM_FindQuery(benchmark::State& state)
{
    DataFolder::setPath(dataFolder());
    static CatalogueIndex index;
    if (index.itemCount() == 0) {
        index.setRows(catalogueRows());
        index.refresh();
    }
    const QString query = QLatin1String(Queries[state.range(0)]);
    state.SetLabel(query.toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(index.find(query).items);
    DataFolder::resetToDefault();
}
BENCHMARK(BM_FindQuery)->DenseRange(0, int(std::size(Queries)) - 1)->Unit(benchmark::kMillisecond);

static void BM_FindKeystroke(benchmark::State& state)
{
    DataFolder::setPath(dataFolder());
    App app;
    MenuChoices* main = startWindow(app);
    main->menuBar()->findChild<QAction*>(QStringLiteral("FindMenuItems"))->trigger();
    waitForIndex(main);
    QLineEdit* field = main->find()->bar()->field();
    // Typed after what the field holds, and taken back again: each a keystroke.
    const QString query = QLatin1String(Queries[state.range(0)]);
    state.SetLabel(query.toStdString());
    const QString before = query.left(query.size() - 1);
    field->setText(before);
    SettleEvents::run();
    bool typed = false;
    for (auto _ : state) {
        field->setText(typed ? before : query);
        typed = !typed;
        SettleEvents::run();
    }
    benchmark::DoNotOptimize(main->MenuItemChoices()->rowModel()->rowCount());
    DataFolder::resetToDefault();
}
BENCHMARK(BM_FindKeystroke)->DenseRange(0, int(std::size(Queries)) - 1)->Unit(benchmark::kMillisecond);
