#include "import/RecipeImport.h"

#include "import/IngredientAliasesFile.h"
#include "notes/RecipeNoteName.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace RecipeImport {

namespace {

    constexpr size_t NoteWriters = 4;

    struct Note
    {
        QString path;
        QByteArray text;
    };

    // The note of an item written, unless the item has none or a note of that name exists.
    bool noteToWrite(const ImportPlan& plan, const ImportPlan::Recipe& recipe, Note& note, Outcome& outcome)
    {
        const QString text = plan.noteText(recipe);
        const QString name = recipe.finalName();
        if (text.isEmpty() || !RecipeNoteName::isAcceptable(name))
            return false;
        const QString path = notesFolder() + QLatin1Char('/') + RecipeNoteName::fileName(name);
        // A note of that name is the user's: it is never replaced.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            return false;
        if (!QDir().mkpath(notesFolder())) {
            outcome.problems.append(
                QStringLiteral("The recipe note of \u201C%1\u201D was not written: the folder %2 "
                               "could not be created.")
                    .arg(name, QDir::toNativeSeparators(notesFolder())));
            return false;
        }
        note = { path, text.toUtf8() };
        return true;
    }

    // Each save waits for the disk to have the file; the notes do not depend on one another, so a
    // few are saved at a time.
    void writeNotes(const std::vector<Note>& notes, Outcome& outcome)
    {
        std::vector<SaveResult> results(notes.size());
        std::atomic<size_t> next { 0 };
        const auto work = [&] {
            for (size_t index = next++; index < notes.size(); index = next++)
                results[index] = AtomicSave::writeBytes(notes[index].path, notes[index].text);
        };
        std::vector<std::thread> workers;
        for (size_t count = std::min<size_t>(NoteWriters, notes.size() / 2); workers.size() < count;)
            workers.emplace_back(work);
        work();
        for (std::thread& worker : workers)
            worker.join();
        for (size_t index = 0; index < notes.size(); ++index) {
            if (!results[index].ok)
                outcome.problems.append(AtomicSave::failureMessage(notes[index].path, results[index]));
        }
    }

    void rememberAliases(const ImportPlan& plan, Outcome& outcome)
    {
        const QHash<QString, QString> confirmed = plan.confirmedAliases();
        if (confirmed.isEmpty())
            return;
        const TaggedLinesFile& file = IngredientAliasesFile::file();
        TaggedLinesFile::Content content;
        if (file.read(content) != TaggedLinesFile::ReadStatus::Ok) {
            outcome.problems.append(file.unreadableMessage()
                + QStringLiteral(" The ingredient mappings of this "
                                 "import are not remembered."));
            return;
        }
        const QByteArray before = file.serialise(content);
        IngredientAliasesFile::remember(content, confirmed);
        if (file.serialise(content) == before)
            return;
        const SaveResult saved = file.save(content);
        if (!saved.ok)
            outcome.problems.append(AtomicSave::failureMessage(file.filePath(), saved));
    }

} // namespace

QString notesFolder()
{
    return DataFolder::filePath(QStringLiteral("VorelloPrep"));
}

Outcome run(const ImportPlan& plan, ImportTarget& target)
{
    Outcome outcome;
    QStringList newRows;
    QList<const ImportPlan::Recipe*> written;
    bool stopped = false;
    for (const ImportPlan::Recipe& recipe : plan.recipes) {
        if (!recipe.willBeWritten()) {
            if (recipe.ticked)
                outcome.skipped.append(recipe.name);
            continue;
        }
        const QString name = recipe.finalName();
        if (stopped) {
            outcome.notImported.append(name);
            continue;
        }
        const QString path = MenuItemFile::filePath(name);
        if (!MenuItemFile::mayNameFiles(name)) {
            outcome.notImported.append(name);
            outcome.problems.append(
                QStringLiteral("\u201C%1\u201D cannot name a menu item's file.").arg(name));
            continue;
        }
        const SaveResult saved = MenuItemFile::write(path, plan.itemRecord(recipe));
        if (!saved.ok) {
            outcome.problems.append(AtomicSave::failureMessage(path, saved));
            outcome.notImported.append(name);
            stopped = true;
            continue;
        }
        outcome.imported.append(name);
        written.append(&recipe);
        // A replaced item keeps its row.
        if (!(recipe.exists && recipe.duplicate == ImportPlan::Duplicate::Replace))
            newRows.append(name);
    }

    if (!newRows.isEmpty()) {
        const int index = ImportPlan::placeUnderCategory(target.catalogueRows(), plan.category, newRows);
        QString error;
        if (!target.insertCatalogueRows(index, newRows, error))
            outcome.problems.append(error);
    }

    if (!written.isEmpty()) {
        const QStringList names = plan.newUserIngredients();
        QString error;
        if (!names.isEmpty() && !target.addUserIngredients(names, error) && !error.isEmpty())
            outcome.problems.append(error);
        outcome.newIngredients = int(names.size());
        rememberAliases(plan, outcome);
    }
    std::vector<Note> notes;
    notes.reserve(written.size());
    for (const ImportPlan::Recipe* recipe : written) {
        Note note;
        if (noteToWrite(plan, *recipe, note, outcome))
            notes.push_back(std::move(note));
    }
    writeNotes(notes, outcome);
    return outcome;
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
    if (!notImported.isEmpty())
        parts.append(QStringLiteral("Not imported: %1.").arg(notImported.join(QStringLiteral(", "))));
    parts += problems;
    return parts.join(QLatin1Char('\n'));
}

} // namespace RecipeImport
