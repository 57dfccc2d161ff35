/*
 * Runs an import plan on the calling thread and sums up its outcome for the user, and clears what
 * a killed save or import left behind at start-up. run needs writeFiles before finish, because
 * finish adds the catalogue rows only for the files the batch has already written.
 */
#include "import/RecipeImport.h"

#include "import/ImportBatch.h"
#include "import/ImportJournal.h"
#include "storage/DataFolder.h"
#include "storage/NotesFolder.h"

namespace RecipeImport {

void clearCutShort()
{
    // Nothing is being saved while this runs, so only leftovers can match.
    AtomicSave::removeLeftovers(DataFolder::path());
    AtomicSave::removeLeftovers(NotesFolder::path());
    // The journal is recovered only after the temporary leftovers of both folders are gone.
    ImportJournal::recover();
}

Outcome run(const ImportPlan& plan, ImportTarget& target)
{
    ImportBatch batch(plan);
    batch.writeFiles();
    return batch.finish(target);
}

QString Outcome::summary() const
{
    QStringList parts;
    if (imported.isEmpty())
        parts.append(QStringLiteral("No recipe was imported."));
    else
        parts.append(QStringLiteral("%1 recipe(s) imported.").arg(imported.size()));
    if (!skipped.isEmpty())
        parts.append(QStringLiteral("%1 skipped, since the catalogue has them.").arg(skipped.size()));
    if (!cancelled.isEmpty())
        parts.append(QStringLiteral("%1 not imported: the import was cancelled.").arg(cancelled.size()));
    if (!notImported.isEmpty())
        parts.append(QStringLiteral("Not imported: %1.").arg(notImported.join(QStringLiteral(", "))));
    // Each problem gets its own line after the counts.
    parts += problems;
    return parts.join(QLatin1Char('\n'));
}

} // namespace RecipeImport
