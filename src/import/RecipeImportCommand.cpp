/*
 * Drives the interactive recipe import. Paths from the file dialog or from a drop are read into
 * recipes. The catalogue rows and the known ingredients then build a set-up, and a preview shows
 * the plan. When the preview's import is chosen, the batch writes its files on a worker thread
 * behind a progress window. Once that future finishes, the rows and ingredients are added on the
 * GUI thread through a target that wraps the open catalogue and vocabulary. The folder of the last
 * chosen files is kept for the next dialog in this run.
 */
#include "import/RecipeImportCommand.h"

#include "catalogue/CatalogueRows.h"
#include "import/ImportBatch.h"
#include "import/ImportPreview.h"
#include "import/ImportProgress.h"
#include "import/ImportSetUp.h"
#include "import/RecipeFiles.h"
#include "import/RecipeImport.h"
#include "platform/Platform.h"
#include "shell/ApplicationPort.h"
#include "shell/CataloguePort.h"
#include "shell/VocabularyPort.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

namespace RecipeImportCommand {

namespace {

    // The open catalogue and vocabulary: rows and names go where the windows hold them, and the
    // windows save them.
    class WindowImportTarget : public ImportTarget
    {
    public:
        WindowImportTarget(CataloguePort& catalogue, VocabularyPort& vocabulary)
            : m_catalogue(catalogue)
            , m_vocabulary(vocabulary)
        {
        }

        QStringList catalogueRows() const override
        {
            QStringList rows;
            // Copies every row text in catalogue order, so an index into this list matches the
            // catalogue's own row numbers used by insertCatalogueRows.
            for (int row = 0; row < m_catalogue.rowCount(); ++row)
                rows.append(m_catalogue.rowText(row));
            return rows;
        }

        bool insertCatalogueRows(int index, const QStringList& rows, QString& error) override
        {
            // Rows go in one after another from index, so rows.at(i) lands at index + i; index 5
            // with three rows fills 5, 6 and 7.
            for (int i = 0; i < rows.size(); ++i)
                m_catalogue.insertRow(index + i, rows.at(i));
            if (m_catalogue.save())
                return true;
            // Removing from the last inserted back to the first keeps each index + i pointing at a
            // row this call put in, which leaves the catalogue as it was before the insert.
            for (int i = int(rows.size()) - 1; i >= 0; --i)
                m_catalogue.removeRow(index + i);
            error = QStringLiteral("The catalogue could not be saved, so the new menu items were removed again.");
            return false;
        }

        bool addUserIngredients(const QStringList& names, QString& error) override
        {
            if (m_vocabulary.addUserIngredients(names))
                return true;
            error = QStringLiteral("The new ingredients could not be saved.");
            return false;
        }

    private:
        CataloguePort& m_catalogue;
        VocabularyPort& m_vocabulary;
    };

    // Where the file dialog opens: the folder of the last files imported in this run.
    QString& lastFolder()
    {
        // A function-local static, set to the home folder on first use and shared by every dialog
        // for the life of the process.
        static QString folder = QDir::homePath();
        return folder;
    }

    // The writing runs on a worker thread while the window shows its progress; the rows and
    // the rest are added on this thread once it is done.
    void writeImport(const ImportPlan& plan, QWidget* parent)
    {
        // Shared, so that the worker lambda and the finished handler both keep the batch alive,
        // whichever of them ends last.
        auto batch = std::make_shared<ImportBatch>(plan);
        auto* progress = new ImportProgress(batch->recipeCount(), parent);
        // Parented to the progress window, so the watcher is deleted along with it.
        auto* watcher = new QFutureWatcher<void>(progress);
        QObject::connect(watcher, &QFutureWatcherBase::progressValueChanged, progress, &ImportProgress::setWritten);
        // Cancel only sets the future's cancel flag; the worker sees it through the callback's
        // return value after each recipe it writes.
        QObject::connect(progress, &ImportProgress::cancelRequested, watcher, &QFutureWatcherBase::cancel);
        // Runs on the GUI thread once the worker has ended, whether it was cancelled or not, so
        // finish adds the rows for whatever files were written.
        QObject::connect(watcher, &QFutureWatcherBase::finished, progress, [batch, progress] {
            progress->showSaving();
            ApplicationPort* application = ApplicationPort::instance();
            CataloguePort* catalogue = application ? application->catalogue() : nullptr;
            // With no catalogue there is nowhere to put rows, so the progress is finished with
            // nothing added and no summary shown.
            if (!catalogue) {
                progress->finish();
                return;
            }
            // The target lives only for this finish call and refers to the catalogue and
            // vocabulary the application holds.
            WindowImportTarget target(*catalogue, application->vocabulary());
            const RecipeImport::Outcome outcome = batch->finish(target);
            progress->finish();
            Platform::messageBoxes().message(outcome.summary());
            catalogue->bringToFront();
        });
        // The future is set only after all connections are made, so no progress or finished signal
        // can be missed.
        watcher->setFuture(QtConcurrent::run([batch](QPromise<void>& promise) {
            promise.setProgressRange(0, batch->recipeCount());
            // The callback reports how many recipes are written so far and returns whether to go
            // on, which is false once cancel was requested.
            batch->writeFiles([&promise](int written) {
                promise.setProgressValue(written);
                return !promise.isCanceled();
            });
        }));
        progress->show();
    }

} // namespace

void chooseFiles(QWidget* parent)
{
    const QStringList paths = Platform::fileDialogs().openFileNames(
        parent, QStringLiteral("Choose Recipe Files"), lastFolder(), RecipeFiles::dialogFilter());
    // When nothing was chosen, lastFolder is left as it was.
    if (paths.isEmpty())
        return;
    // The first path's folder becomes the dialog's starting folder next time.
    lastFolder() = QFileInfo(paths.first()).absolutePath();
    importFiles(paths, parent);
}

void importFiles(const QStringList& paths, QWidget* parent)
{
    RecipeFiles::Reading reading = RecipeFiles::read(paths);
    // The import is refused only when no recipe at all was read; read errors that come alongside
    // some recipes go on to the preview.
    if (reading.recipes.isEmpty()) {
        Platform::messageBoxes().message(
            QStringLiteral("Nothing was imported.\n") + reading.errors.join(QLatin1Char('\n')));
        return;
    }
    showPreview(std::move(reading.recipes), reading.errors, parent);
}

void showPreview(QList<ImportPlan::SourceRecipe> recipes, QStringList errors, QWidget* parent)
{
    ApplicationPort* application = ApplicationPort::instance();
    CataloguePort* catalogue = application ? application->catalogue() : nullptr;
    // Does nothing without a catalogue window or without recipes; importFiles has already reported
    // an empty reading.
    if (!catalogue || recipes.isEmpty())
        return;
    VocabularyPort& vocabulary = application->vocabulary();

    QStringList rows;
    QStringList categories;
    // Rows are copied in order, and the category names are collected from them for the preview's
    // category choice.
    for (int row = 0; row < catalogue->rowCount(); ++row) {
        rows.append(catalogue->rowText(row));
        if (CatalogueRows::isCategoryRow(rows.last()))
            categories.append(CatalogueRows::categoryName(rows.last()));
    }
    const ImportSetUp::SetUp setUp
        = ImportSetUp::make(rows, vocabulary.builtInIngredients() + vocabulary.userIngredients());
    // A set-up that refuses stops the import before any preview is shown, and its reason is shown
    // to the user.
    if (!setUp.ok()) {
        Platform::messageBoxes().message(setUp.refusal());
        return;
    }

    auto* preview = new ImportPreview(
        ImportPlan::make(std::move(recipes), setUp.context), setUp.context.vocabulary, categories, errors, parent);
    // The preview is the connection context, so the handler goes with it. The parent is held as a
    // QPointer, so a parent window closed in the meantime arrives as null.
    QObject::connect(preview, &ImportPreview::importChosen, preview,
        [parent = QPointer<QWidget>(parent)](const ImportPlan& plan) { writeImport(plan, parent); });
    preview->show();
}

} // namespace RecipeImportCommand
