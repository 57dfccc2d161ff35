/*
 * Runs the Export Recipes command. It takes the items from the catalogue, asks for MealMaster or
 * Cooklang, and asks for a file or folder, starting where the last export went. For Cooklang it
 * also asks whether files already there should be replaced. It then hands the items to
 * RecipeExport and shows the outcome in one message, and a cancel at any step ends the command
 * without writing.
 */
#include "import/RecipeExportCommand.h"

#include "import/RecipeExport.h"
#include "platform/Platform.h"
#include "shell/ApplicationPort.h"
#include "shell/CataloguePort.h"

#include <QDir>
#include <QFileInfo>

namespace RecipeExportCommand {

namespace {

    // Where the dialogs open: the folder of the last export in this run.
    QString& lastFolder()
    {
        // Starts at the home folder on first use and lasts until the program ends; it is not saved
        // between runs.
        static QString folder = QDir::homePath();
        return folder;
    }

    QList<RecipeExport::Item> itemsToExport(const CataloguePort& catalogue)
    {
        QStringList rows;
        for (int row = 0; row < catalogue.rowCount(); ++row)
            rows.append(catalogue.rowText(row));
        QList<RecipeExport::Item> items = RecipeExport::catalogueItems(rows);
        const QStringList selected = catalogue.selectedMenuItems();
        if (selected.isEmpty())
            return items;
        // Filtering the catalogue's list keeps the catalogue's order, not the selection's, and
        // keeps every row whose name matches.
        QList<RecipeExport::Item> chosen;
        for (const RecipeExport::Item& item : items) {
            if (selected.contains(item.name))
                chosen.append(item);
        }
        return chosen;
    }

    void report(const RecipeExport::Outcome& outcome, const QString& where)
    {
        QStringList lines;
        // The lines give the count and place, or say that none was exported, then the items left
        // as they were, then each problem on its own line.
        if (outcome.exported.isEmpty())
            lines.append(QStringLiteral("No menu item was exported."));
        else
            lines.append(QStringLiteral("%1 menu item(s) exported to %2.")
                             .arg(outcome.exported.size())
                             .arg(QDir::toNativeSeparators(where)));
        if (!outcome.existing.isEmpty())
            lines.append(QStringLiteral("Left as they were, since their files exist: %1.")
                             .arg(outcome.existing.join(QStringLiteral(", "))));
        lines += outcome.problems;
        Platform::messageBoxes().message(lines.join(QLatin1Char('\n')));
    }

} // namespace

void exportItems(QWidget* parent)
{
    ApplicationPort* application = ApplicationPort::instance();
    CataloguePort* catalogue = application ? application->catalogue() : nullptr;
    // Without an application or catalogue the command does nothing and shows no message.
    if (!catalogue)
        return;
    const QList<RecipeExport::Item> items = itemsToExport(*catalogue);
    if (items.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("There is no menu item to export."));
        return;
    }

    MessageBoxes::Dialog format;
    format.title = QStringLiteral("Export Recipes");
    format.icon = MessageBoxes::Icon::Question;
    format.text
        = QStringLiteral("Export %1 menu item(s) as one MealMaster file, or as a Cooklang file for each?")
              .arg(items.size());
    format.explanation = QStringLiteral("Each recipe note goes with its menu item as the directions.");
    format.buttons
        = QStringList { QStringLiteral("MealMaster"), QStringLiteral("Cooklang"), QStringLiteral("Cancel") };
    // MealMaster is the default and Cancel is answer 2; any answer other than 0 or 1 ends the
    // command below with nothing written.
    format.defaultButton = 0;
    format.cancelButton = 2;
    const int chosen = Platform::messageBoxes().choose(format);

    if (chosen == 0) {
        const QString path = Platform::fileDialogs().saveFileName(parent, QStringLiteral("Export Recipes"),
            lastFolder() + QStringLiteral("/Vorello Recipes.mmf"),
            QStringLiteral("MealMaster files (*.mmf);;All files (*)"));
        if (path.isEmpty())
            return;
        // Remembered before writing, so the next dialog opens here even if this export fails.
        lastFolder() = QFileInfo(path).absolutePath();
        report(RecipeExport::writeMealMaster(items, path), path);
    } else if (chosen == 1) {
        const QString folder = Platform::fileDialogs().existingDirectory(
            parent, QStringLiteral("Export Recipes"), lastFolder());
        if (folder.isEmpty())
            return;
        lastFolder() = folder;
        bool replace = false;
        // Asked once for all items before anything is written; the answer becomes `replace` for
        // every file.
        const QStringList existing = RecipeExport::existingCooklangFiles(items, folder);
        if (!existing.isEmpty()) {
            MessageBoxes::Dialog question;
            question.title = QStringLiteral("Export Recipes");
            question.icon = MessageBoxes::Icon::Caution;
            question.text = QStringLiteral("%1 of the Cooklang files exist in that folder already.")
                                .arg(existing.size());
            question.explanation = existing.join(QStringLiteral(", "));
            question.buttons = QStringList { QStringLiteral("Replace Them"), QStringLiteral("Keep Them"),
                QStringLiteral("Cancel") };
            // Keeping the files is the default button.
            question.defaultButton = 1;
            question.cancelButton = 2;
            const int answer = Platform::messageBoxes().choose(question);
            if (answer != 0 && answer != 1)
                return;
            replace = answer == 0;
        }
        // With no file found, replace stays false; writeCooklang checks each file again, so a file
        // that appeared in the meantime goes to existing rather than being replaced.
        report(RecipeExport::writeCooklang(items, folder, replace), folder);
    }
}

} // namespace RecipeExportCommand
