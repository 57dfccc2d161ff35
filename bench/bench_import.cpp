// Importing a generated MealMaster archive of 10,000 recipes, of the size and shapes that real
// archives have: both header styles, one- and two-column ingredient lists, sections, continued
// lines, quantities of every form and a few lines of directions.
//
//   BM_ImportAgainstFloor: the import without a window (read, parse, plan, item files, notes,
//     catalogue and user ingredients written into an empty data folder) beside two floors, in turns
//     in every round, each reading the archive and writing the same 20,000 files (items and notes)
//     under a temporary name and renaming it: without any sync (nosync_floor_s), and with a sync
//     of each file as the save helper does (per_file_sync_s, how imports were written before).
//     Reports all three in seconds and the import's ratio to the no-sync floor (target: at most 2).
//   BM_NumberingOneTitle: the plan of 8,000 recipes that all have the title "Stew", against a data
//     folder that has "Stew" (each gets the next free number); wall time.
//   BM_PreviewPlan: what the preview waits for, the archive read and the plan made with proposals
//     against the built-in vocabulary; CPU time (target: under 1 s), and the heap the plan holds
//     per recipe (mallinfo2, in use after the plan is made less before the archive was read).
//
// build/bench/vorello_import_bench [--benchmark_filter=...]
#include "editor/BuiltInIngredients.h"
#include "import/FileImportTarget.h"
#include "import/ImportPlan.h"
#include "import/ImportSetUp.h"
#include "import/RecipeFiles.h"
#include "import/RecipeImport.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"
#include "storage/NotesFolder.h"
#include "storage/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <random>
#include <unistd.h>

namespace {

constexpr int RecipeCount = 10000;

const char* const Adjectives[] = { "Spicy", "Creamy", "Old-Fashioned", "Quick", "Grandma's", "Baked",
    "Grilled", "Lemon", "Garlic", "Honey", "Smoky", "Country", "Hearty", "Easy", "Fresh", "Golden",
    "Southern", "Herbed", "Roasted", "Sweet and Sour" };
const char* const Dishes[] = { "Chicken Casserole", "Beef Stew", "Apple Pie", "Potato Salad", "Banana Bread",
    "Vegetable Soup", "Pork Chops", "Chocolate Cake", "Rice Pilaf", "Meat Loaf", "Corn Bread", "Fish Tacos",
    "Lentil Curry", "Pasta Bake", "Pancakes", "Coleslaw", "Oatmeal Cookies", "Shrimp Scampi", "Chili",
    "Muffins" };
const char* const Categories[]
    = { "Main dish", "Desserts", "Breads", "Soups", "Salads", "Vegetables", "Poultry", "Beef", "Pork",
          "Seafood", "Cookies", "Cakes", "Pies", "Appetizers", "Side dish", "Casseroles" };
const char* const Ingredients[] = { "flour", "all-purpose flour", "sugar", "brown sugar, packed", "salt",
    "pepper", "butter or margarine", "eggs", "milk", "onion, chopped", "garlic, minced", "olive oil",
    "vegetable oil", "baking powder", "baking soda", "vanilla extract", "ground cinnamon", "chicken broth",
    "beef stock", "tomatoes, diced", "tomato paste", "carrots, sliced", "celery, chopped", "potatoes, peeled",
    "green pepper, chopped", "mushrooms, sliced", "cheddar cheese, shredded", "parmesan cheese, grated",
    "sour cream", "heavy cream", "lemon juice", "honey", "soy sauce", "Worcestershire sauce", "dried oregano",
    "dried basil", "paprika", "chili powder", "ground cumin", "bay leaf", "fresh parsley, chopped",
    "chicken breasts, boneless", "ground beef", "pork chops", "shrimp, peeled", "rice", "elbow macaroni",
    "rolled oats", "raisins", "walnuts, chopped", "semisweet chocolate chips", "cocoa powder",
    "cream cheese, softened", "mayonnaise", "dijon mustard", "white wine", "red wine vinegar", "cornstarch",
    "water", "bread crumbs", "zucchini", "spinach", "black beans, drained", "corn kernels", "lentils",
    "coconut milk", "curry powder", "ginger, grated", "green onions, sliced", "bacon, crumbled" };
const char* const Quantities[] = { "1", "2", "3", "1/2", "1/4", "3/4", "1 1/2", "2 1/2", "1/3", "2/3", ".5",
    "1.5", "4", "6", "8", "12", "2-3", "" };
const char* const Units[] = { "c", "c", "tb", "ts", "ts", "lb", "oz", "g", "kg", "ml", "l", "ea", "pn", "ds",
    "cn", "pk", "sm", "md", "lg", "cl", "  ", "  ", "  " };
const char* const Sentences[] = { "Preheat the oven to 350 degrees F and grease a baking dish.",
    "Combine the dry ingredients in a large bowl and stir well.",
    "Melt the butter in a heavy skillet over medium heat.", "Add the onion and garlic; cook until tender.",
    "Stir in the remaining ingredients and bring to a boil.",
    "Reduce the heat, cover and simmer for 30 minutes.",
    "Pour into the prepared dish and bake for 45 minutes, or until golden.",
    "Let stand for 10 minutes before serving.", "Season to taste with salt and pepper.",
    "Serve hot over rice or noodles, garnished with parsley." };

template<typename T, size_t N> const char* pick(T (&list)[N], std::mt19937& random)
{
    return list[random() % N];
}

QString ingredientColumn(std::mt19937& random)
{
    const QString quantity = QString::fromLatin1(pick(Quantities, random));
    const QString unit = quantity.isEmpty() ? QStringLiteral("  ") : QString::fromLatin1(pick(Units, random));
    return quantity.rightJustified(7) + QLatin1Char(' ') + unit.leftJustified(2) + QLatin1Char(' ')
        + QString::fromLatin1(pick(Ingredients, random));
}

// One recipe in MealMaster's layout; every fourth in two columns, some with sections and lines
// carried on.
QString recipeText(int index, std::mt19937& random)
{
    const bool dashes = index % 3 == 0;
    QStringList lines;
    lines << (dashes ? QStringLiteral("---------- Recipe via Meal-Master (tm) v8.02")
                     : QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05"));
    lines << QString();
    lines << QStringLiteral("      Title: %1 %2 %3")
                 .arg(
                     QString::fromLatin1(pick(Adjectives, random)), QString::fromLatin1(pick(Dishes, random)))
                 .arg(index);
    QStringList categories;
    for (int c = 0, count = 1 + int(random() % 3); c < count; ++c)
        categories << QString::fromLatin1(pick(Categories, random));
    lines << QStringLiteral(" Categories: ") + categories.join(QStringLiteral(", "));
    lines << (index % 5 == 0 ? QStringLiteral("      Yield: %1 servings") : QStringLiteral("   Servings: %1"))
                 .arg(2 + random() % 11);
    lines << QString();
    const int count = 8 + int(random() % 8);
    const bool twoColumns = index % 4 == 1;
    const int sectionAt = index % 7 == 0 ? count / 2 : -1;
    for (int i = 0; i < count;) {
        if (i == sectionAt)
            lines << (dashes
                    ? QStringLiteral("-----------------------------FILLING-----------------------------")
                    : QStringLiteral("MMMMM--------------------------FILLING---------------------------"));
        if (twoColumns && i + 1 < count) {
            lines << ingredientColumn(random).leftJustified(40).left(40) + ingredientColumn(random);
            i += 2;
        } else {
            lines << ingredientColumn(random);
            if (random() % 10 == 0)
                lines << QStringLiteral("           -or to taste");
            ++i;
        }
    }
    lines << QString();
    for (int s = 0, sentences = 2 + int(random() % 5); s < sentences; ++s)
        lines << QStringLiteral("  ") + QString::fromLatin1(pick(Sentences, random));
    lines << QString();
    lines << (dashes ? QStringLiteral("-----") : QStringLiteral("MMMMM"));
    lines << QString();
    return lines.join(QLatin1Char('\n'));
}

// The archive, made once, with the item records an import makes of it for the floor.
class Archive
{
public:
    static Archive& instance()
    {
        static Archive archive;
        return archive;
    }

    QString path() const { return m_folder.filePath(QStringLiteral("archive.mmf")); }
    qint64 size() const { return QFileInfo(path()).size(); }
    // Each file the import writes, by its path relative to the data folder.
    const QList<QPair<QString, QByteArray>>& files() const { return m_files; }

private:
    Archive()
    {
        std::mt19937 random(24);
        QByteArray bytes;
        bytes.reserve(RecipeCount * 1200);
        for (int index = 0; index < RecipeCount; ++index) {
            // Junk between recipes, as archives collected from mail and newsgroups have.
            if (index % 50 == 0)
                bytes += "From: someone@example.com\nSubject: recipes\n\n";
            bytes += recipeText(index, random).toLatin1();
        }
        QFile file(path());
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        file.close();

        const RecipeFiles::Reading reading = RecipeFiles::read({ path() });
        ImportPlan::Context context;
        context.vocabulary = BuiltInIngredients::list();
        context.proposals = false;
        const ImportPlan plan = ImportPlan::make(reading.recipes, context);
        for (const ImportPlan::Recipe& recipe : plan.recipes) {
            const MenuItemRecord record = plan.itemRecord(recipe);
            m_files.append({ MenuItemFile::fileName(record.name), MenuItemFile::toBytes(record) });
            const QString note = plan.noteText(recipe);
            if (!note.isEmpty())
                m_files.append(
                    { NotesFolder::name() + QLatin1Char('/') + NotesFolder::noteFileName(record.name),
                        note.toUtf8() });
        }
    }

    QTemporaryDir m_folder;
    QList<QPair<QString, QByteArray>> m_files;
};

double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Reading the archive and writing the files an import writes, nothing parsed: each under a
// temporary name, then renamed, with a sync of each file or none.
void floor(const QString& archive, const QList<QPair<QString, QByteArray>>& files, bool syncEach)
{
    QByteArray bytes;
    TextLines::readBytes(archive, bytes);
    benchmark::DoNotOptimize(bytes.data());
    NotesFolder::ensureExists();
    for (const auto& [name, content] : files) {
        const QString path = DataFolder::filePath(name);
        if (syncEach) {
            AtomicSave::writeBytes(path, content);
            continue;
        }
        const QByteArray target = QFile::encodeName(path);
        const QByteArray temporary = target + ".tmp";
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, content.constData(), size_t(content.size())) != content.size())
            std::abort();
        ::close(fd);
        ::rename(temporary.constData(), target.constData());
    }
}

// As `vorello --import` does it.
int importWithoutWindow(const QString& archive)
{
    FileImportTarget target;
    const QStringList unreadable = target.load();
    ImportSetUp::SetUp setUp = ImportSetUp::make(
        target.catalogueRows(), BuiltInIngredients::list() + target.userIngredients(), unreadable);
    setUp.context.proposals = false;
    const RecipeFiles::Reading reading = RecipeFiles::read({ archive });
    const RecipeImport::Outcome outcome
        = RecipeImport::run(ImportPlan::make(reading.recipes, setUp.context), target);
    return int(outcome.imported.size());
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_ImportAgainstFloor(benchmark::State& state)
{
    const Archive& archive = Archive::instance();
    double noSyncTotal = 0;
    double syncEachTotal = 0;
    double importTotal = 0;
    int imported = 0;
    const auto timed = [](const std::function<void()>& work) {
        QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
        DataFolder::setPath(folder.path());
        const auto start = std::chrono::steady_clock::now();
        work();
        return seconds(std::chrono::steady_clock::now() - start);
    };
    for (auto _ : state) {
        noSyncTotal += timed([&] { floor(archive.path(), archive.files(), false); });
        syncEachTotal += timed([&] { floor(archive.path(), archive.files(), true); });
        const double taken = timed([&] { imported = importWithoutWindow(archive.path()); });
        importTotal += taken;
        state.SetIterationTime(taken);
    }
    DataFolder::resetToDefault();
    if (imported != RecipeCount)
        state.SkipWithError("not every recipe was imported");
    const double rounds = double(state.iterations());
    state.counters["nosync_floor_s"] = noSyncTotal / rounds;
    state.counters["per_file_sync_s"] = syncEachTotal / rounds;
    state.counters["import_s"] = importTotal / rounds;
    state.counters["ratio"] = importTotal / noSyncTotal;
    state.counters["files"] = double(archive.files().size());
    state.counters["archive_MB"] = double(archive.size()) / 1e6;
}
BENCHMARK(BM_ImportAgainstFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_NumberingOneTitle(benchmark::State& state)
{
    constexpr int Count = 8000;
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    DataFolder::setPath(folder.path());
    MenuItemFile::write(MenuItemFile::filePath(QStringLiteral("Stew")), { QStringLiteral("Stew"), {}, {} });
    QList<ImportPlan::SourceRecipe> sources;
    for (int index = 0; index < Count; ++index) {
        ImportedRecipe recipe;
        recipe.title = QStringLiteral("Stew");
        sources.append({ recipe, QStringLiteral("stew.mmf") });
    }
    for (auto _ : state) {
        const ImportSetUp::SetUp setUp
            = ImportSetUp::make({ QStringLiteral("Stew") }, BuiltInIngredients::list());
        const ImportPlan plan = ImportPlan::make(sources, setUp.context);
        if (plan.recipes.last().finalName() != QStringLiteral("Stew %1").arg(Count + 1))
            state.SkipWithError("unexpected numbering");
    }
    DataFolder::resetToDefault();
}
BENCHMARK(BM_NumberingOneTitle)->Unit(benchmark::kMillisecond);

void BM_PreviewPlan(benchmark::State& state)
{
    const QString archive = Archive::instance().path();
    ImportPlan::Context context;
    context.vocabulary = BuiltInIngredients::list();
    context.proposals = true;
    double perRecipe = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        const ImportPlan plan = ImportPlan::make(RecipeFiles::read({ archive }).recipes, context);
        perRecipe = double(heapInUse() - before) / double(plan.recipes.size());
        benchmark::DoNotOptimize(plan.ingredients.size());
        if (plan.recipes.size() != RecipeCount)
            state.SkipWithError("not every recipe was read");
    }
    state.counters["heap_bytes_per_recipe"] = perRecipe;
}
BENCHMARK(BM_PreviewPlan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
