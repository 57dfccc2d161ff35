#pragma once

#include "import/ImportPlan.h"
#include "import/RecipeImport.h"
#include "storage/BatchSave.h"

#include <QList>
#include <QString>
#include <functional>

// The writing of one import, in three steps. Made on the GUI thread: each recipe's files are
// decided and ImportJournal lists the new ones. writeFiles (which may run on another thread, and
// touches nothing shared) writes the item files and notes as one BatchSave: a wait for the disk
// per import, not per file. finish (on the GUI thread again) adds the rows of the new items and
// saves the catalogue; when that fails, the new files go again, so that every item file written
// has its row and every row its file, after a kill too (ImportJournal).
class ImportBatch
{
public:
    explicit ImportBatch(const ImportPlan& plan);

    // The recipes writeFiles will write.
    int recipeCount() const { return int(m_items.size()); }

    // `goOn` is asked after each recipe with the number written so far; false stops the writing
    // after that recipe (Cancel), and what was written is kept.
    void writeFiles(const std::function<bool(int written)>& goOn = {});

    RecipeImport::Outcome finish(ImportTarget& target);

private:
    enum class State
    {
        Pending,
        Written,
        Failed,
        Cancelled
    };
    struct Item
    {
        int recipe = 0; // index into m_plan.recipes
        QString path;
        QString notePath; // empty: no note to write
        bool newRow = false;
        State state = State::Pending;
    };

    void removeFiles(const Item& item) const;

    ImportPlan m_plan;
    QList<Item> m_items;
    RecipeImport::Outcome m_outcome;
    // Problems of writeFiles: kept apart from m_outcome, which the GUI thread owns until then.
    QStringList m_writeProblems;
    bool m_journalWritten = false;
};
