#pragma once

#include "import/ImportedRecipe.h"

#include <QList>
#include <QString>
#include <QStringList>

// Menu items written out as recipe files: one MealMaster file for many items, or a Cooklang file
// "<name>.cook" per item. Each item is read from its file as planning reads it (up to 1000
// ingredient lines), with its recipe note as the directions. Export then import gives back the
// same items, ingredient for ingredient.
namespace RecipeExport {

struct Item
{
    QString name;
    QString category; // of the category row the item stands under, without "* "; empty when none
};

// The menu items of the catalogue's rows, top to bottom, each with its category; the category
// rows themselves are left out.
QList<Item> catalogueItems(const QStringList& rows);

// The item as a recipe: title = name, servings = feeds, the ingredients with portion and unit,
// the recipe note as directions. False, with the reason naming the file, when the item's file is
// missing or cannot be read.
bool read(const Item& item, ImportedRecipe& recipe, QString& error);

struct Outcome
{
    QStringList exported; // the names of the items written
    QStringList existing; // Cooklang: items whose file exists and was left as it is
    QStringList problems; // each naming the file and the reason
    bool ok() const { return problems.isEmpty() && existing.isEmpty(); }
};

// No export writes in Vorello's data folder or its notes folder (however they are reached), so
// that it never replaces one of Vorello's own files; and a link where a file is written is
// replaced itself, never followed out of the folder chosen.

// Why nothing may be exported into `folder`; empty when it may.
QString folderProblem(const QString& folder);

// Writes the items that can be read as one MealMaster file (UTF-8), replacing `path` in one step.
// Nothing is written when no item can be read.
Outcome writeMealMaster(const QList<Item>& items, const QString& path);

QString cooklangFileName(const QString& itemName);
// The items whose Cooklang file exists in `folder`: the ones to ask about before replacing them.
QStringList existingCooklangFiles(const QList<Item>& items, const QString& folder);
// Writes each item that can be read as "<name>.cook" in `folder`, which is made when missing. An
// existing file is replaced only when `replace` is set; otherwise the item goes to `existing`.
Outcome writeCooklang(const QList<Item>& items, const QString& folder, bool replace);

} // namespace RecipeExport
