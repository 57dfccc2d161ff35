/*
 * Writes the files of one import and records what became of each recipe, in the order constructor,
 * writeFiles, finish, which share m_items. The constructor decides each written recipe's item
 * file, optional note and whether it needs a new catalogue row, notes skipped and refused recipes
 * in m_outcome, and writes the journal of new files. writeFiles stages all files in one BatchSave,
 * commits it and sets each Item's state. finish inserts rows for new written items, removes their
 * files if the rows could not be saved, sorts the names into the outcome, removes the journal,
 * then adds new ingredients and remembers confirmed aliases.
 */
#include "import/ImportBatch.h"

#include "import/ImportJournal.h"
#include "import/IngredientAliasesFile.h"
#include "notes/RecipeNoteName.h"
#include "storage/MenuItemFile.h"
#include "storage/NotesFolder.h"
#include "storage/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Merges the mappings the user confirmed into the aliases file. When the file cannot be read
// nothing is saved, so it is not overwritten with a partial content.
void rememberAliases(const ImportPlan& plan, RecipeImport::Outcome& outcome)
{
    const QHash<QString, QString> confirmed = plan.confirmedAliases();
    if (confirmed.isEmpty())
        return;
    const TaggedLinesFile& file = IngredientAliasesFile::file();
    TaggedLinesFile::Content content;
    if (file.read(content) != TaggedLinesFile::ReadStatus::Ok) {
        outcome.problems.append(
            file.unreadableMessage() + QStringLiteral(" The ingredient mappings of this import are not remembered."));
        return;
    }
    // Comparing serialised bytes before and after skips the save when every mapping was already
    // remembered.
    const QByteArray before = file.serialise(content);
    IngredientAliasesFile::remember(content, confirmed);
    if (file.serialise(content) == before)
        return;
    const SaveResult saved = file.save(content);
    if (!saved.ok)
        outcome.problems.append(AtomicSave::failureMessage(file.filePath(), saved));
}

} // namespace

ImportBatch::ImportBatch(const ImportPlan& plan)
    : m_plan(plan)
{
    QList<ImportJournal::Entry> journal;
    for (int index = 0; index < m_plan.recipes.size(); ++index) {
        const ImportPlan::Recipe& recipe = m_plan.recipes.at(index);
        // Unticked recipes are left out silently; only ticked ones that will not be written are
        // reported as skipped.
        if (!recipe.willBeWritten()) {
            if (recipe.ticked)
                m_outcome.skipped.append(recipe.name);
            continue;
        }
        const QString name = recipe.finalName();
        Item item;
        item.recipe = index;
        item.path = MenuItemFile::filePath(name);
        // A name that cannot name a file is refused before any other check, with no journal entry
        // or file.
        if (!MenuItemFile::mayNameFiles(name)) {
            m_outcome.notImported.append(name);
            m_outcome.problems.append(QStringLiteral("\u201C%1\u201D cannot name a menu item's file.").arg(name));
            continue;
        }
        // An item file that exists but could not be read is never overwritten.
        if (UnreadableFiles::contains(item.path)) {
            m_outcome.notImported.append(name);
            m_outcome.problems.append(AtomicSave::failureMessage(item.path,
                { false,
                    QStringLiteral("it could not be read (%1), so it is left untouched")
                        .arg(UnreadableFiles::reason(item.path)) }));
            continue;
        }
        // A replaced item keeps its row.
        item.newRow = !(recipe.exists && recipe.duplicate == ImportPlan::Duplicate::Replace);
        // A note of that name is the user's: it is never replaced.
        const QString notePath = NotesFolder::notePath(name);
        // Checked before writing: the note name must be acceptable, the note text non-empty, and
        // no file may be there. isSymLink also catches a dangling link, which QFileInfo::exists
        // reports as absent.
        if (RecipeNoteName::isAcceptable(name) && !m_plan.noteText(recipe).isEmpty()
            && !QFileInfo::exists(notePath) && !QFileInfo(notePath).isSymLink()) {
            if (NotesFolder::ensureExists())
                item.notePath = notePath;
            else
                m_outcome.problems.append(
                    QStringLiteral("The recipe note of \u201C%1\u201D was not written: the folder %2 could not be created.")
                        .arg(name, QDir::toNativeSeparators(NotesFolder::path())));
        }
        // Only the files of new rows are journaled; a replaced item's file already belongs to a
        // row in the catalogue.
        if (item.newRow) {
            journal.append({ name, item.path });
            if (!item.notePath.isEmpty())
                journal.append({ name, item.notePath });
        }
        m_items.append(item);
    }
    // Nothing to write: no journal is written, and m_journalWritten stays false.
    if (m_items.isEmpty())
        return;

    // What an earlier import cut short is undone first; its journal is never written over.
    if (ImportJournal::exists())
        ImportJournal::recover();
    const SaveResult saved = ImportJournal::exists()
        ? SaveResult { false, QStringLiteral("an earlier import was cut short and could not be undone") }
        : ImportJournal::write(journal);
    // Without a journal nothing is written: every planned item becomes not imported, and the
    // cleared m_items leaves writeFiles and finish nothing to do.
    if (!saved.ok) {
        m_outcome.problems.append(AtomicSave::failureMessage(ImportJournal::filePath(), saved));
        for (const Item& item : std::as_const(m_items))
            m_outcome.notImported.append(m_plan.recipes.at(item.recipe).finalName());
        m_items.clear();
        return;
    }
    // Lets finish remove the journal only when this batch wrote it.
    m_journalWritten = true;
}

void ImportBatch::writeFiles(const std::function<bool(int written)>& goOn)
{
    BatchSave batch;
    // For example items 0 (with note) and 1 (without) give files [0, -1, 1].
    QList<int> files; // the item each file added belongs to; notes as -1 - item
    int written = 0;
    bool stopped = false;
    for (int index = 0; index < m_items.size(); ++index) {
        Item& item = m_items[index];
        // After a cancel, later items are marked Cancelled and not staged.
        if (stopped) {
            item.state = State::Cancelled;
            continue;
        }
        const ImportPlan::Recipe& recipe = m_plan.recipes.at(item.recipe);
        const SaveResult saved = batch.add(item.path, MenuItemFile::toBytes(m_plan.itemRecord(recipe)));
        // A failed stage marks this item and every later one Failed; what was staged before is
        // still committed below.
        if (!saved.ok) {
            // The first failure stops the import: the disk is full or the folder cannot be written.
            m_writeProblems.append(AtomicSave::failureMessage(item.path, saved));
            item.state = State::Failed;
            for (int rest = index + 1; rest < m_items.size(); ++rest)
                m_items[rest].state = State::Failed;
            break;
        }
        files.append(index);
        // A note that fails to stage leaves the item itself written, without its note.
        if (!item.notePath.isEmpty()) {
            const SaveResult note = batch.add(item.notePath, m_plan.noteText(recipe).toUtf8());
            if (note.ok)
                files.append(-1 - index);
            else
                m_writeProblems.append(AtomicSave::failureMessage(item.notePath, note));
        }
        ++written;
        // goOn is asked after the last recipe too; stopping then cancels nothing.
        if (goOn && !goOn(written))
            stopped = true;
    }

    int renamed = 0;
    // renamed counts the files put in place, in the order they were added: with files [0, -1, 1]
    // and renamed 2, item 0 is Written with its note and item 1 Failed.
    const SaveResult committed = batch.commit(renamed);
    for (int file = 0; file < files.size(); ++file) {
        const int index = files.at(file);
        if (index >= 0)
            m_items[index].state = file < renamed ? State::Written : State::Failed;
        else if (file >= renamed)
            m_items[-1 - index].notePath.clear();
    }
    if (!committed.ok) {
        // The file that failed is the one at position renamed; a negative entry means it was a
        // note.
        const int at = renamed < files.size() ? files.at(renamed) : 0;
        const Item& item = m_items.at(at >= 0 ? at : -1 - at);
        m_writeProblems.append(AtomicSave::failureMessage(at >= 0 ? item.path : item.notePath, committed));
    }
}

// Used by finish when the new rows could not be saved; a failed removal is not reported.
void ImportBatch::removeFiles(const Item& item) const
{
    QFile::remove(item.path);
    if (!item.notePath.isEmpty())
        QFile::remove(item.notePath);
}

RecipeImport::Outcome ImportBatch::finish(ImportTarget& target)
{
    // The constructor's outcome plus the problems writeFiles collected.
    RecipeImport::Outcome outcome = m_outcome;
    outcome.problems += m_writeProblems;
    QStringList newRows;
    // Rows are made only for written items that need a new one, in plan order.
    for (const Item& item : std::as_const(m_items)) {
        if (item.state == State::Written && item.newRow)
            newRows.append(m_plan.recipes.at(item.recipe).finalName());
    }
    bool rowsSaved = true;
    if (!newRows.isEmpty()) {
        QStringList rows = newRows;
        // May prepend the category heading to rows when the catalogue has no such category yet.
        const int index = ImportPlan::placeUnderCategory(target.catalogueRows(), m_plan.category, rows);
        QString error;
        rowsSaved = target.insertCatalogueRows(index, rows, error);
        if (!rowsSaved)
            outcome.problems.append(error);
    }

    for (Item& item : m_items) {
        const QString name = m_plan.recipes.at(item.recipe).finalName();
        // A new item whose row could not be saved goes again.
        if (item.state == State::Written && item.newRow && !rowsSaved) {
            removeFiles(item);
            item.state = State::Failed;
        }
        // Failed items, including those removed just above, fall to default and count as not
        // imported.
        switch (item.state) {
        case State::Written:
            outcome.imported.append(name);
            break;
        case State::Pending: // cancelled before the writing began
        case State::Cancelled:
            outcome.cancelled.append(name);
            break;
        default:
            outcome.notImported.append(name);
        }
        if (item.state != State::Written)
            m_plan.recipes[item.recipe].ticked = false; // its ingredients and mappings are not taken
    }
    // From here on the rows are saved or the new files removed, so there is nothing left to undo
    // after a kill.
    if (m_journalWritten)
        ImportJournal::remove();

    // Ingredients and aliases are taken only when at least one recipe was imported. newIngredients
    // counts the names even when adding them failed, and a failure with an empty error adds no
    // problem.
    if (!outcome.imported.isEmpty()) {
        const QStringList names = m_plan.newUserIngredients();
        QString error;
        if (!names.isEmpty() && !target.addUserIngredients(names, error) && !error.isEmpty())
            outcome.problems.append(error);
        outcome.newIngredients = int(names.size());
        rememberAliases(m_plan, outcome);
    }
    return outcome;
}
