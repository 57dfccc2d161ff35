#include "import/RecipeImportCommand.h"

#include "import/ImportPreview.h"
#include "import/IngredientAliasesFile.h"
#include "import/RecipeFiles.h"
#include "import/RecipeImport.h"
#include "platform/Platform.h"
#include "shell/ApplicationPort.h"
#include "shell/CataloguePort.h"
#include "shell/VocabularyPort.h"
#include "storage/MenuItemFile.h"

#include <QDir>
#include <QFileInfo>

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
            for (int row = 0; row < m_catalogue.rowCount(); ++row)
                rows.append(m_catalogue.rowText(row));
            return rows;
        }

        bool insertCatalogueRows(int index, const QStringList& rows, QString& error) override
        {
            for (int i = 0; i < rows.size(); ++i)
                m_catalogue.insertRow(index + i, rows.at(i));
            if (m_catalogue.save())
                return true;
            error = QStringLiteral(
                "The catalogue could not be saved now; its new rows are saved when Vorello quits.");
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
        static QString folder = QDir::homePath();
        return folder;
    }

} // namespace

void chooseFiles(QWidget* parent)
{
    const QStringList paths = Platform::fileDialogs().openFileNames(
        parent, QStringLiteral("Choose Recipe Files"), lastFolder(), RecipeFiles::dialogFilter());
    if (paths.isEmpty())
        return;
    lastFolder() = QFileInfo(paths.first()).absolutePath();
    importFiles(paths, parent);
}

void importFiles(const QStringList& paths, QWidget* parent)
{
    RecipeFiles::Reading reading = RecipeFiles::read(paths);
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
    if (!catalogue || recipes.isEmpty())
        return;
    VocabularyPort& vocabulary = application->vocabulary();

    ImportPlan::Context context;
    QStringList categories;
    for (int row = 0; row < catalogue->rowCount(); ++row) {
        const QString text = catalogue->rowText(row);
        context.catalogueRows.append(text);
        if (text.startsWith(QLatin1String("* ")))
            categories.append(text.mid(2));
    }
    context.vocabulary = vocabulary.builtInIngredients() + vocabulary.userIngredients();
    TaggedLinesFile::Content aliases;
    if (IngredientAliasesFile::file().read(aliases) == TaggedLinesFile::ReadStatus::Ok)
        context.aliases = IngredientAliasesFile::aliases(aliases);
    else
        errors.append(IngredientAliasesFile::file().unreadableMessage()
            + QStringLiteral(" The mappings of earlier imports are not used."));
    context.itemFileExists
        = [](const QString& name) { return QFileInfo::exists(MenuItemFile::filePath(name)); };

    auto* preview = new ImportPreview(
        ImportPlan::make(std::move(recipes), context), context.vocabulary, categories, errors, parent);
    QObject::connect(preview, &ImportPreview::importChosen, preview, [](const ImportPlan& plan) {
        ApplicationPort* application = ApplicationPort::instance();
        CataloguePort* catalogue = application ? application->catalogue() : nullptr;
        if (!catalogue)
            return;
        WindowImportTarget target(*catalogue, application->vocabulary());
        const RecipeImport::Outcome outcome = RecipeImport::run(plan, target);
        Platform::messageBoxes().message(outcome.summary());
        catalogue->bringToFront();
    });
    preview->show();
}

} // namespace RecipeImportCommand
