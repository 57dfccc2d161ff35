#pragma once

#include "import/ImportPlan.h"

#include <QString>
#include <QStringList>

// Where an import puts its catalogue rows and new user ingredients: the open windows, or the files
// when no window runs.
class ImportTarget
{
public:
    virtual ~ImportTarget() = default;

    virtual QStringList catalogueRows() const = 0;
    // Inserts the rows and saves the catalogue. False with the reason when it could not be saved.
    virtual bool insertCatalogueRows(int index, const QStringList& rows, QString& error) = 0;
    // The same for names added to the user's ingredients.
    virtual bool addUserIngredients(const QStringList& names, QString& error) = 0;
};

// Carries out an import plan: an item file per recipe, written one after the other (the first
// failure stops the import, so no row is added for an item without a file), then the catalogue
// rows for the new items under the chosen category, the new user ingredients, the mappings to
// remember and, for each item written, its recipe note where it has none yet.
namespace RecipeImport {

struct Outcome
{
    QStringList imported; // final names, new and replaced
    QStringList notImported; // names the failure left unwritten
    QStringList skipped;
    QStringList problems; // each failure, naming the file and the reason
    int newIngredients = 0;

    bool ok() const { return problems.isEmpty(); }
    // A short account for the user: what was imported, what not and why.
    QString summary() const;
};

Outcome run(const ImportPlan& plan, ImportTarget& target);

// The folder of the recipe notes.
QString notesFolder();

} // namespace RecipeImport
