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
    // Inserts the rows and saves the catalogue. False with the reason when it could not be saved;
    // the rows are then taken out again.
    virtual bool insertCatalogueRows(int index, const QStringList& rows, QString& error) = 0;
    // The same for names added to the user's ingredients.
    virtual bool addUserIngredients(const QStringList& names, QString& error) = 0;
};

// Carries out an import plan (ImportBatch): an item file per recipe and its recipe note where it
// has none yet, written as one batch (the first failure stops the writing), then the catalogue
// rows for the new items under the chosen category, the new user ingredients and the mappings to
// remember. Every item written has its row: when the rows cannot be saved, the new items' files
// are removed again.
namespace RecipeImport {

struct Outcome
{
    QStringList imported; // final names, new and replaced
    QStringList notImported; // names a failure left unwritten
    QStringList cancelled; // names left unwritten by Cancel
    QStringList skipped;
    QStringList problems; // each failure, naming the file and the reason
    int newIngredients = 0;

    bool ok() const { return problems.isEmpty(); }
    // A short account for the user: what was imported, what not and why.
    QString summary() const;
};

// The whole import on this thread.
Outcome run(const ImportPlan& plan, ImportTarget& target);

// Clears what saves and imports that a kill cut short left in the data folder: temporary files,
// and the new files of an import whose rows never reached the catalogue (ImportJournal). Runs at
// every start that holds the data folder's lock, before anything is written.
void clearCutShort();

} // namespace RecipeImport
