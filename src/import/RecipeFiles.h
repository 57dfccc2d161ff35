#pragma once

#include "import/ImportPlan.h"

#include <QList>
#include <QString>
#include <QStringList>

// Recipe files read for an import: MealMaster (".mmf", ".mm", ".txt" or any text holding a
// MealMaster header), Cooklang (".cook") and web pages saved with their recipe data (".html",
// ".htm", or ".json" holding the JSON-LD).
namespace RecipeFiles {

struct Reading
{
    QList<ImportPlan::SourceRecipe> recipes;
    QStringList errors; // one per file that could not be read or holds no recipe, naming it
};

// The names of the recipe files in a file dialog's filter.
QString dialogFilter();

// A saved web page or JSON file, by its name.
bool isWebPage(const QString& path);

Reading read(const QStringList& paths);
// The same for bytes already in memory (a file's content), named by `path`.
void readBytes(const QString& path, const QByteArray& bytes, Reading& reading);

} // namespace RecipeFiles
