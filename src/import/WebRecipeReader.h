#pragma once

#include "import/ImportedRecipe.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Recipes from a web page, or from a JSON file saved from one: the schema.org Recipe data pages
// publish as JSON-LD. A page is only scanned for its <script type="application/ld+json"> blocks;
// nothing else in it is read, rendered or run. A block that is no valid JSON is passed over.
//
// Recipes are found at the top of a block, in arrays, in "@graph", in an ItemList's elements and
// their "item", and under "mainEntity". Of each: the name, the yield as servings (also a
// QuantitativeValue), the categories, the ingredient lines split by IngredientLineParser (a line
// ending in ":" with no number, or the name of a group of lines, is the section of the lines under
// it), and the instructions as one line per step, with the names of
// sections as lines of their own. The directions end with "Source: " and the page's address.
// The same recipe published twice on a page is offered once; a recipe without ingredients is
// left out. The recipes and their problems carry no line numbers (0).
namespace WebRecipeReader {

struct Result
{
    QList<ImportedRecipe> recipes;
    QString message; // why there are none; empty when there are
};

// The address is the page's, kept in the directions; when it is empty, the recipe's own "url".
Result read(const QByteArray& bytes, const QString& address);

// What the message says when a page holds no recipe data.
QString noRecipeMessage();
// What it says when the page's recipes list no ingredients: these are left out, as a menu item
// without ingredients plans nothing.
QString noIngredientsMessage();

} // namespace WebRecipeReader
