#pragma once

#include "import/ImportPlan.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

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

// The recipes of a web page, fetched from `address` or saved in the file `path` (then `address`
// is empty), each naming the address or the file as its source. A page without recipes adds
// the reason, naming the address or the file, to the errors.
void readWebPage(const QByteArray& page, const QUrl& address, const QString& path, Reading& reading);

// Files and web addresses (http:// or https://) as the command line names them, in their order.
// A page is fetched as the window fetches it, with the same limits, waiting in an event loop of
// its own; one that cannot be fetched or holds no recipe counts as a file not read.
Reading readFilesAndPages(const QStringList& sources);

} // namespace RecipeFiles
