/*
 * Builds and queries the plan of one import. make names each recipe so that no two share a name
 * and none takes a reserved name, records whether that name already exists and an alternative
 * numbered name, and collects remarks, categories and one shared list of ingredients, merged by
 * folded name and matched against the vocabulary. m_ingredientIndex maps folded names to positions
 * in that list, and every later lookup goes through ingredientName and ingredientIndex. itemRecord
 * and noteText give the contents of a recipe's files; ingredientsToWrite, newUserIngredients and
 * confirmedAliases consider only recipes that will be written; placeUnderCategory says where new
 * rows go.
 */
#include "import/ImportPlan.h"

#include "catalogue/CatalogueRows.h"
#include "import/ImportNames.h"
#include "import/RecipeServings.h"
#include "storage/TextLines.h"
#include "storage/TextOrder.h"

#include <QSet>

namespace {

// Always the first category of a plan and the one chosen at first.
const QString ImportedCategory = QStringLiteral("Imported");

// "Line 3: " before a remark; nothing for recipes whose source has no lines (web pages).
QString linePrefix(int line)
{
    return line > 0 ? QStringLiteral("Line %1: ").arg(line) : QString();
}

// The one form of an ingredient's name used as its key in make, itemRecord and ingredientsToWrite,
// so lookups agree.
QString ingredientName(const ImportedRecipe::Ingredient& ingredient)
{
    return TextLines::singleLine(ingredient.name).trimmed();
}

} // namespace

ImportPlan ImportPlan::make(QList<SourceRecipe> sources, const Context& context)
{
    ImportPlan plan;
    plan.categories.append(ImportedCategory);
    plan.category = ImportedCategory;

    QSet<QString> catalogue;
    for (const QString& row : context.catalogueRows)
        catalogue.insert(TextOrder::foldedKey(row));
    QSet<QString> batch; // folded names given to the recipes of this import, kept-both names too
    // A name exists when the catalogue has its row or, if the callback is given, its item file is
    // there.
    const auto exists = [&](const QString& name) {
        return catalogue.contains(TextOrder::foldedKey(name))
            || (context.itemFileExists && context.itemFileExists(name));
    };
    // The number each name tries next: a number given once is taken for good (the caller adds the
    // name to `batch`), so many recipes of one title are numbered in one pass, not from 2 each time.
    QHash<QString, int> nextNumber;
    const auto withNumber = [&](const QString& name) {
        int& number = nextNumber[TextOrder::foldedKey(name)];
        // Three recipes titled "Soup" in a fresh catalogue: the first keeps "Soup", the second
        // tries 2 and gets "Soup 2", and the third starts at 3.
        for (number = std::max(number, 2);; ++number) {
            const QString candidate = name + QLatin1Char(' ') + QString::number(number);
            if (!exists(candidate) && !batch.contains(TextOrder::foldedKey(candidate))
                && !MenuItemFile::isReservedName(candidate)) {
                // Moves past the number just given, so the next call for this name starts after
                // it.
                ++number;
                return candidate;
            }
        }
    };

    const IngredientMatcher matcher(context.vocabulary, context.aliases);
    plan.recipes.reserve(sources.size());
    for (SourceRecipe& source : sources) {
        Recipe recipe;
        recipe.source = std::move(source.recipe);
        recipe.file = source.file;
        const ImportedRecipe& read = recipe.source;

        QString name = ImportNames::cleanItemName(read.title);
        // The name falls back from the title to the file name, and then to "Imported Recipe".
        if (name.isEmpty()) {
            name = ImportNames::fromFileName(source.file);
            if (name.isEmpty())
                name = QStringLiteral("Imported Recipe");
            recipe.remarks.append(linePrefix(read.line)
                + (read.title.trimmed().isEmpty()
                        ? QStringLiteral("No title; named after the file.")
                        : QStringLiteral(
                            "The title \u201C%1\u201D has no letter or digit; named after the file.")
                              .arg(TextLines::singleLine(read.title).trimmed())));
        }
        // Two recipes of one import never share a name; a reserved name is never a duplicate.
        if (batch.contains(TextOrder::foldedKey(name)) || MenuItemFile::isReservedName(name))
            name = withNumber(name);
        recipe.name = name;
        batch.insert(TextOrder::foldedKey(name));
        // A numbered name never exists, since withNumber skips existing names; only a kept name
        // can.
        recipe.exists = exists(name);
        if (recipe.exists) {
            // The alternative name is reserved at once, so a later recipe cannot take it whatever
            // the user chooses for this one.
            recipe.keptBothName = withNumber(name);
            batch.insert(TextOrder::foldedKey(recipe.keptBothName));
        }

        recipe.feeds = RecipeServings::feeds(read.servings);
        if (recipe.feeds.isEmpty())
            recipe.remarks.append(read.servings.trimmed().isEmpty()
                    ? QStringLiteral("No servings given: Feeds is left empty.")
                    : QStringLiteral(
                        "The servings \u201C%1\u201D are no number from 1 to 999: Feeds is left empty.")
                          .arg(TextLines::singleLine(read.servings).trimmed()));
        if (read.ingredients.size() > MenuItemFile::EditorLineLimit)
            recipe.remarks.append(
                QStringLiteral("%1 ingredients: the Menu Item window shows the first %2, planning uses all.")
                    .arg(read.ingredients.size())
                    .arg(MenuItemFile::EditorLineLimit));
        for (const ImportedRecipe::Problem& problem : read.problems)
            recipe.remarks.append(linePrefix(problem.line) + problem.text);

        // Categories are merged with TextOrder::equal, keeping the first spelling met.
        for (const QString& category : read.categories) {
            const QString clean = TextLines::singleLine(category).trimmed();
            if (!clean.isEmpty()
                && !std::any_of(plan.categories.cbegin(), plan.categories.cend(),
                    [&clean](const QString& known) { return TextOrder::equal(known, clean); }))
                plan.categories.append(clean);
        }

        for (const ImportedRecipe::Ingredient& row : read.ingredients) {
            const QString written = ingredientName(row);
            if (written.isEmpty())
                continue;
            const QString key = TextOrder::foldedKey(written);
            auto known = plan.m_ingredientIndex.constFind(key);
            // The same ingredient in several recipes, or several rows, is one entry whose uses are
            // counted.
            if (known != plan.m_ingredientIndex.constEnd()) {
                ++plan.ingredients[*known].uses;
                continue;
            }
            Ingredient ingredient;
            ingredient.written = written;
            const IngredientMatcher::Match match
                = context.proposals ? matcher.match(written) : matcher.matchWithoutProposal(written);
            ingredient.found = match.kind;
            ingredient.foundName = match.name;
            // An ingredient with no match is written as the user wrote it unless a choice changes
            // that.
            ingredient.asWritten = match.kind == IngredientMatcher::Kind::None;
            ingredient.vocabularyName = match.name;
            ingredient.uses = 1;
            // The index is taken before the append, so it is the new entry's position.
            plan.m_ingredientIndex.insert(key, int(plan.ingredients.size()));
            plan.ingredients.append(ingredient);
        }
        plan.recipes.append(std::move(recipe));
    }
    return plan;
}

int ImportPlan::ingredientIndex(const QString& written) const
{
    // -1 for a name never collected, such as an empty one.
    return m_ingredientIndex.value(TextOrder::foldedKey(written.trimmed()), -1);
}

MenuItemRecord ImportPlan::itemRecord(const Recipe& recipe) const
{
    MenuItemRecord record;
    record.name = recipe.finalName();
    record.feeds = recipe.feeds;
    record.ingredients.reserve(recipe.source.ingredients.size());
    for (const ImportedRecipe::Ingredient& row : recipe.source.ingredients) {
        const int index = ingredientIndex(ingredientName(row));
        // Rows whose name is empty were never collected and are left out of the record.
        if (index < 0)
            continue;
        record.ingredients.append({ ingredients.at(index).result(), TextLines::singleLine(row.portion),
            TextLines::singleLine(row.unit) });
    }
    return record;
}

QString ImportPlan::noteText(const Recipe& recipe) const
{
    // A title the name could not keep (other scripts, signs) stays readable in the note.
    const QString title = TextLines::singleLine(recipe.source.title).simplified();
    QString directions = recipe.source.directions.trimmed();
    // The address a web recipe came from ends the note, after the ingredient notes.
    QString source;
    // Without a newline lastLine is 0 and the whole directions are tested. "Mix.\nSource: x" gives
    // source "Source: x" and directions "Mix.".
    const qsizetype lastLine = directions.lastIndexOf(QLatin1Char('\n')) + 1;
    if (directions.mid(lastLine).startsWith(QLatin1String("Source: "))) {
        source = directions.mid(lastLine);
        directions = directions.left(lastLine).trimmed();
    }
    QStringList parts;
    if (!directions.isEmpty())
        parts.append(directions);
    QStringList notes;
    for (const ImportedRecipe::Ingredient& row : recipe.source.ingredients) {
        if (row.note.trimmed().isEmpty())
            continue;
        notes.append(
            QStringLiteral("- %1: %2").arg(ingredientName(row), TextLines::singleLine(row.note).trimmed()));
    }
    if (!notes.isEmpty())
        parts.append(QStringLiteral("Ingredient notes:\n") + notes.join(QLatin1Char('\n')));
    QStringList lines;
    // The title is repeated only when it differs from the recipe's cleaned name.
    if (!title.isEmpty() && title != recipe.name)
        lines.append(title);
    if (!parts.isEmpty())
        lines.append(parts.join(QStringLiteral("\n\n")));
    if (!source.isEmpty())
        lines.append(source);
    // Title, body and source each start a line, the body's parts are separated by blank lines, and
    // a non-empty note ends with a newline. An empty result means no note is written.
    QString text = lines.join(QLatin1Char('\n'));
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    return text;
}

// The positions, in ingredients, of the ingredients that written recipes use.
QSet<int> ImportPlan::ingredientsToWrite() const
{
    QSet<int> used;
    for (const Recipe& recipe : recipes) {
        if (!recipe.willBeWritten())
            continue;
        for (const ImportedRecipe::Ingredient& row : recipe.source.ingredients) {
            const int index = ingredientIndex(ingredientName(row));
            if (index >= 0)
                used.insert(index);
        }
    }
    return used;
}

// New vocabulary names, in the order the ingredients were first met.
QStringList ImportPlan::newUserIngredients() const
{
    const QSet<int> used = ingredientsToWrite();
    QStringList names;
    for (int index = 0; index < ingredients.size(); ++index) {
        if (used.contains(index) && ingredients.at(index).asWritten)
            names.append(ingredients.at(index).written);
    }
    return names;
}

QHash<QString, QString> ImportPlan::confirmedAliases() const
{
    const QSet<int> used = ingredientsToWrite();
    QHash<QString, QString> aliases;
    for (int index = 0; index < ingredients.size(); ++index) {
        const Ingredient& ingredient = ingredients.at(index);
        // Only real new mappings are kept: used, mapped to a vocabulary name, not an exact match,
        // not a remembered one left unchanged, not a proposal left unchosen, and not the written
        // name itself.
        if (!used.contains(index) || ingredient.asWritten || ingredient.vocabularyName.isEmpty()
            || ingredient.found == IngredientMatcher::Kind::Exact
            || (ingredient.found == IngredientMatcher::Kind::Remembered
                && ingredient.vocabularyName == ingredient.foundName)
            || (ingredient.found == IngredientMatcher::Kind::Proposed && !ingredient.chosen)
            || TextOrder::equal(ingredient.vocabularyName, ingredient.written))
            continue;
        aliases.insert(ingredient.written, ingredient.vocabularyName);
    }
    return aliases;
}

// For a catalogue [heading of the category, A, B, another heading] the rows go at 3, after B. When
// the heading is missing, it is prepended to rows and they go at the end.
int ImportPlan::placeUnderCategory(const QStringList& catalogue, const QString& category, QStringList& rows)
{
    const QString heading = CatalogueRows::categoryRow(category);
    for (int index = 0; index < catalogue.size(); ++index) {
        if (!TextOrder::equal(catalogue.at(index), heading))
            continue;
        int end = index + 1;
        while (end < catalogue.size() && !CatalogueRows::isCategoryRow(catalogue.at(end)))
            ++end;
        return end;
    }
    rows.prepend(heading);
    return int(catalogue.size());
}
