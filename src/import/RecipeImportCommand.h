#pragma once

#include "import/ImportPlan.h"

#include <QList>
#include <QStringList>

class QWidget;

// File > "Import Recipes..." and files dropped on the catalogue: the files are read, the preview
// shows what would be imported, and its "Import" writes the items, the catalogue rows, the new
// user ingredients, the mappings to remember and the recipe notes.
namespace RecipeImportCommand {

void chooseFiles(QWidget* parent);
void importFiles(const QStringList& paths, QWidget* parent);
// The preview of recipes read elsewhere (a web page), with what could not be read.
void showPreview(QList<ImportPlan::SourceRecipe> recipes, QStringList errors, QWidget* parent);

} // namespace RecipeImportCommand
