#pragma once

#include "import/ImportedRecipe.h"
#include "import/IngredientMatcher.h"
#include "storage/MenuItemFile.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// What an import will do: each recipe found with the menu item's name it gets, what happens when
// that name is taken, and each distinct ingredient name with the name it becomes. The preview
// changes the choices; RecipeImport carries them out.
class ImportPlan
{
public:
    struct SourceRecipe
    {
        ImportedRecipe recipe;
        QString file; // the file it was read from
    };

    enum class Duplicate
    {
        Skip,
        Replace,
        KeepBoth // under the name with a number added
    };

    struct Recipe
    {
        ImportedRecipe source;
        QString file;
        bool ticked = true;
        QString name; // cleaned; unique among the recipes of this import
        QString keptBothName; // the name with a number, free in the catalogue and the folder
        bool exists = false; // the catalogue or the data folder has a menu item of that name
        Duplicate duplicate = Duplicate::KeepBoth;
        QString feeds; // the servings' number, empty when the file gives none
        QStringList remarks; // what the preview tells about the recipe, with line numbers

        QString finalName() const { return exists && duplicate == Duplicate::KeepBoth ? keptBothName : name; }
        bool willBeWritten() const { return ticked && !(exists && duplicate == Duplicate::Skip); }
    };

    struct Ingredient
    {
        QString written; // as first written in the files
        IngredientMatcher::Kind found = IngredientMatcher::Kind::None;
        QString foundName; // what the matcher found
        bool asWritten = false; // becomes a user ingredient as written
        QString vocabularyName; // else the vocabulary name it becomes
        bool chosen = false; // the user picked what it becomes in the preview
        int uses = 0;

        QString result() const { return asWritten ? written : vocabularyName; }
    };

    struct Context
    {
        QStringList catalogueRows;
        QStringList vocabulary; // the built-in names, then the user's
        QHash<QString, QString> aliases; // folded name as written -> vocabulary name
        std::function<bool(const QString&)> itemFileExists;
        bool proposals = true; // false: only exact names and remembered mappings apply
    };

    static ImportPlan make(QList<SourceRecipe> recipes, const Context& context);

    QList<Recipe> recipes;
    QList<Ingredient> ingredients;
    QStringList categories; // offered for the new rows: "Imported", then the files' categories
    QString category; // the one chosen

    // The index into `ingredients` of a name as written; -1 when it is none of them.
    int ingredientIndex(const QString& written) const;

    MenuItemRecord itemRecord(const Recipe& recipe) const;
    // The recipe note: the directions, then what the ingredient rows could not say.
    QString noteText(const Recipe& recipe) const;
    // The names as written that become user ingredients, for the recipes to be written.
    QStringList newUserIngredients() const;
    // The mappings to remember: names the user chose to become a vocabulary name other than their
    // own. A proposal left untouched is not remembered: it was never confirmed.
    QHash<QString, QString> confirmedAliases() const;

    // Where rows go under a category row: after the category's last row when the catalogue has
    // it; else at the end, after a new category row, which `rows` then starts with.
    static int placeUnderCategory(const QStringList& catalogue, const QString& category, QStringList& rows);

private:
    // The indexes of the ingredients that the recipes to be written use.
    QSet<int> ingredientsToWrite() const;

    QHash<QString, int> m_ingredientIndex; // folded name as written -> index
};
