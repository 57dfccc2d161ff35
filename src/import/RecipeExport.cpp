/*
 * Reads menu items into ImportedRecipe values and writes them as MealMaster or Cooklang files.
 * read joins an item's file, parsed as planning parses it, with its recipe note. writeMealMaster
 * reads every item first and writes one file only when at least one item was read, while
 * writeCooklang reads and writes item by item. Each failure goes to the outcome's problems without
 * stopping the other items. Both writers first call folderProblem, which compares folders after
 * links are resolved, so a link into the data folder is refused just as the folder itself is.
 */
#include "import/RecipeExport.h"

#include "catalogue/CatalogueRows.h"
#include "import/CooklangWriter.h"
#include "import/MealMasterWriter.h"
#include "notes/RecipeNoteName.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"
#include "storage/DataFolderCopy.h"
#include "storage/MenuItemFile.h"
#include "storage/NotesFolder.h"
#include "storage/TextLines.h"

#include <QDir>
#include <QFileInfo>

namespace RecipeExport {

namespace {

    QString shown(const QString& path)
    {
        return QDir::toNativeSeparators(path);
    }

    // A missing file gets its own wording; any other failure quotes the reader's error.
    QString readFailure(const QString& path, const TextLines::ReadResult& result)
    {
        if (result.status == TextLines::ReadResult::Status::Missing)
            return QStringLiteral("\u201C%1\u201D could not be read: there is no such file.")
                .arg(shown(path));
        return QStringLiteral("\u201C%1\u201D could not be read: %2").arg(shown(path), result.error);
    }

    // The recipes of the items that can be read; each other item is told of in `outcome`.
    QList<QPair<QString, ImportedRecipe>> readAll(const QList<Item>& items, Outcome& outcome)
    {
        QList<QPair<QString, ImportedRecipe>> recipes;
        recipes.reserve(items.size());
        for (const Item& item : items) {
            ImportedRecipe recipe;
            QString error;
            if (read(item, recipe, error))
                recipes.append({ item.name, std::move(recipe) });
            else
                outcome.problems.append(error);
        }
        return recipes;
    }

    bool existsAt(const QString& path)
    {
        const QFileInfo info(path);
        // exists() is false for a link whose target is gone, so isSymLink() makes such a link
        // count as a file already there.
        return info.exists() || info.isSymLink();
    }

    // The folder as the system finds it, links resolved; for one not made yet, its nearest
    // existing parent's resolved path with the rest.
    QString resolvedFolder(const QString& folder)
    {
        // E.g. "/a/b/new/sub" where only "/a/b" exists and "/a" links to "/x": rest becomes
        // "/new/sub", the loop stops at "/a/b", and the result is "/x/b/new/sub".
        QString rest;
        QFileInfo existing(QFileInfo(folder).absoluteFilePath());
        while (!existing.exists() && !existing.isRoot()) {
            rest = QLatin1Char('/') + existing.fileName() + rest;
            existing = QFileInfo(existing.absolutePath());
        }
        return QDir::cleanPath(existing.canonicalFilePath() + rest);
    }

} // namespace

QList<Item> catalogueItems(const QStringList& rows)
{
    QList<Item> items;
    QString category;
    // A category row sets the category for each row below it until the next category row; rows
    // before any category row get an empty category, and blank rows are skipped.
    for (const QString& row : rows) {
        if (CatalogueRows::isCategoryRow(row)) {
            category = CatalogueRows::categoryName(row).trimmed();
            continue;
        }
        if (!row.trimmed().isEmpty())
            items.append({ row, category });
    }
    return items;
}

bool read(const Item& item, ImportedRecipe& recipe, QString& error)
{
    // The name is checked before any path is built from it.
    if (!MenuItemFile::mayNameFiles(item.name)) {
        error = QStringLiteral("\u201C%1\u201D cannot name a menu item\u2019s file.").arg(item.name);
        return false;
    }
    const QString path = MenuItemFile::filePath(item.name);
    QByteArray bytes;
    const TextLines::ReadResult itemRead = TextLines::readBytes(path, bytes);
    if (!itemRead.ok()) {
        error = readFailure(path, itemRead);
        return false;
    }
    const MenuItemFile::PlanningContent content = MenuItemFile::parseForPlanning(bytes);

    QString directions;
    if (RecipeNoteName::isAcceptable(item.name)) {
        const QString notePath = NotesFolder::notePath(item.name);
        QByteArray note;
        const TextLines::ReadResult noteRead = TextLines::readBytes(notePath, note);
        // A missing note is not an error, and the item goes out with empty directions; only an
        // unreadable note fails the item.
        if (noteRead.status == TextLines::ReadResult::Status::Unreadable) {
            error = readFailure(notePath, noteRead);
            return false;
        }
        // The lines are joined with '\n', the separator MealMasterWriter splits directions on.
        directions = TextLines::split(note).join(QLatin1Char('\n')).trimmed();
    }

    // Reset first, so nothing the caller passed in is kept.
    recipe = ImportedRecipe();
    recipe.title = item.name;
    recipe.servings = content.feeds.trimmed();
    if (!item.category.isEmpty())
        recipe.categories.append(item.category);
    recipe.directions = directions;
    recipe.ingredients.reserve(content.ingredients.size());
    for (const IngredientRow& row : content.ingredients) {
        // A row without a name stands for nothing on a shopping list.
        if (row.ingredient.trimmed().isEmpty())
            continue;
        ImportedRecipe::Ingredient ingredient;
        ingredient.name = row.ingredient.trimmed();
        ingredient.portion = row.portion.trimmed();
        ingredient.unit = row.unit.trimmed();
        recipe.ingredients.append(ingredient);
    }
    return true;
}

QString folderProblem(const QString& folder)
{
    const QString target = resolvedFolder(folder);
    const QString data = resolvedFolder(DataFolder::path());
    // vorellos is true when the target is the data folder itself or, as checked below, one of its
    // folders holding Vorello's files.
    bool vorellos = target == data;
    // The added '/' keeps a sibling such as "/data2" from counting as inside "/data".
    if (!vorellos && target.startsWith(data + QLatin1Char('/'))) {
        // A folder of its own inside the data folder (the notes), known by the files in it.
        const QString inside = target.mid(data.size() + 1);
        const QStringList files = DataFolderCopy::vorelloFiles(data);
        for (const QString& file : files) {
            // E.g. a file "notes/a.txt" gives "notes", so "notes" and "notes/x" are refused; a
            // file straight in the data folder gives "." and marks no subfolder.
            const QString own = QFileInfo(file).path();
            if (own != QLatin1String(".") && (inside == own || inside.startsWith(own + QLatin1Char('/'))))
                vorellos = true;
        }
    }
    if (vorellos)
        return QStringLiteral(
            "\u201C%1\u201D holds Vorello\u2019s own files: recipes are not exported there, "
            "so that none of them is replaced. Nothing was exported.")
            .arg(shown(folder));
    return {};
}

Outcome writeMealMaster(const QList<Item>& items, const QString& path)
{
    Outcome outcome;
    // The folder holding the file is checked, not the file's own path.
    if (const QString problem = folderProblem(QFileInfo(path).absolutePath()); !problem.isEmpty()) {
        outcome.problems.append(problem);
        return outcome;
    }
    const QList<QPair<QString, ImportedRecipe>> recipes = readAll(items, outcome);
    // With no item read, nothing is written and any file at `path` is left as it was.
    if (recipes.isEmpty()) {
        outcome.problems.append(
            QStringLiteral("\u201C%1\u201D was not written: there is no menu item to export.")
                .arg(shown(path)));
        return outcome;
    }
    QList<ImportedRecipe> written;
    written.reserve(recipes.size());
    for (const auto& recipe : recipes)
        written.append(recipe.second);
    const SaveResult saved
        = AtomicSave::writeBytes(path, MealMasterWriter::write(written), AtomicSave::Link::Replace);
    if (!saved.ok) {
        outcome.problems.append(AtomicSave::failureMessage(path, saved));
        return outcome;
    }
    // Names go to exported only after the save succeeded; a failed save leaves exported empty.
    for (const auto& recipe : recipes)
        outcome.exported.append(recipe.first);
    return outcome;
}

QString cooklangFileName(const QString& itemName)
{
    return itemName + QStringLiteral(".cook");
}

QStringList existingCooklangFiles(const QList<Item>& items, const QString& folder)
{
    QStringList names;
    for (const Item& item : items) {
        // Uses the same test as writeCooklang, so a dangling link is also asked about.
        if (existsAt(QDir(folder).filePath(cooklangFileName(item.name))))
            names.append(item.name);
    }
    return names;
}

Outcome writeCooklang(const QList<Item>& items, const QString& folder, bool replace)
{
    Outcome outcome;
    if (const QString problem = folderProblem(folder); !problem.isEmpty()) {
        outcome.problems.append(problem);
        return outcome;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        outcome.problems.append(
            QStringLiteral("The folder \u201C%1\u201D could not be made: nothing was exported.")
                .arg(shown(folder)));
        return outcome;
    }
    for (const Item& item : items) {
        const QString path = QDir(folder).filePath(cooklangFileName(item.name));
        // Checked before reading, so an item whose file exists is skipped even when the item
        // itself could not be read.
        if (!replace && existsAt(path)) {
            outcome.existing.append(item.name);
            continue;
        }
        ImportedRecipe recipe;
        QString error;
        if (!read(item, recipe, error)) {
            outcome.problems.append(error);
            continue;
        }
        const SaveResult saved
            = AtomicSave::writeBytes(path, CooklangWriter::write(recipe), AtomicSave::Link::Replace);
        if (!saved.ok) {
            outcome.problems.append(AtomicSave::failureMessage(path, saved));
            continue;
        }
        outcome.exported.append(item.name);
    }
    return outcome;
}

} // namespace RecipeExport
