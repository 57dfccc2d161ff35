/*
 * Turns files and web addresses into recipes for an import, keeping each recipe with its source
 * and one error for each source that yields none. read loads a file's bytes and passes them to
 * readBytes, which picks the reader by suffix: the web-page reader for html, htm and json, the
 * Cooklang reader for cook, and the MealMaster reader for anything else. readFilesAndPages sends
 * each source either to read or, for a web address, to a fetch followed by readWebPage.
 */
#include "import/RecipeFiles.h"

#include "import/CooklangReader.h"
#include "import/MealMasterReader.h"
#include "import/WebPageClient.h"
#include "import/WebRecipeReader.h"
#include "net/FetchRequest.h"
#include "storage/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace RecipeFiles {

QString dialogFilter()
{
    return QStringLiteral("Recipe files (*.mmf *.mm *.mxp *.txt *.cook *.html *.htm *.json);;All files (*)");
}

bool isWebPage(const QString& path)
{
    // The suffix is compared in lower case, so "page.HTML" counts.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm")
        || suffix == QLatin1String("json");
}

void readBytes(const QString& path, const QByteArray& bytes, Reading& reading)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The number of recipes taken from this file; zero adds the one error below.
    int found = 0;
    if (isWebPage(path)) {
        // readWebPage reports a page without recipes itself, so this returns before the count is
        // checked.
        readWebPage(bytes, QUrl(), path, reading);
        return;
    }
    if (suffix == QLatin1String("cook")) {
        ImportedRecipe recipe = CooklangReader::read(bytes, QFileInfo(path).fileName());
        // A Cooklang file with neither ingredients nor non-blank directions counts as holding no
        // recipe.
        if (!recipe.ingredients.isEmpty() || !recipe.directions.trimmed().isEmpty()) {
            reading.recipes.append({ std::move(recipe), path });
            found = 1;
        }
    } else {
        // Any other suffix, ".txt" or none included, is tried as MealMaster.
        QList<ImportedRecipe> recipes = MealMasterReader::read(bytes);
        found = int(recipes.size());
        for (ImportedRecipe& recipe : recipes)
            reading.recipes.append({ std::move(recipe), path });
    }
    if (found == 0)
        reading.errors.append(
            QStringLiteral("\u201C%1\u201D holds no recipe that Vorello can read (MealMaster or "
                           "Cooklang).")
                .arg(shown));
}

void readWebPage(const QByteArray& page, const QUrl& address, const QString& path, Reading& reading)
{
    // The source is the address for a fetched page and the file path for a saved one.
    const QString source = address.isEmpty() ? path : address.toString();
    WebRecipeReader::Result result = WebRecipeReader::read(page, address.toString());
    if (result.recipes.isEmpty()) {
        const QString shown = address.isEmpty()
            ? QStringLiteral("\u201C%1\u201D").arg(QDir::toNativeSeparators(path))
            : address.toDisplayString();
        reading.errors.append(QStringLiteral("%1: %2").arg(result.message, shown));
        return;
    }
    for (ImportedRecipe& recipe : result.recipes)
        reading.recipes.append({ std::move(recipe), source });
}

Reading readFilesAndPages(const QStringList& sources)
{
    Reading reading;
    for (const QString& source : sources) {
        const QStringList schemes = FetchRequest().schemes;
        const bool webAddress = std::any_of(schemes.begin(), schemes.end(), [&source](const QString& scheme) {
            return source.startsWith(scheme + QLatin1String("://"), Qt::CaseInsensitive);
        });
        if (!webAddress) {
            const Reading file = read({ source });
            reading.recipes += file.recipes;
            reading.errors += file.errors;
            continue;
        }
        QString problem;
        const QUrl address = WebPageClient::addressFromText(source, problem);
        const WebPageClient::Page page
            = address.isEmpty() ? WebPageClient::Page() : WebPageClient::fetchWaiting(address);
        if (page.fetched)
            readWebPage(page.body, address, QString(), reading);
        else
            reading.errors.append(address.isEmpty() ? problem : page.message);
    }
    return reading;
}

Reading read(const QStringList& paths)
{
    Reading reading;
    for (const QString& path : paths) {
        QByteArray bytes;
        const TextLines::ReadResult result = TextLines::readBytes(path, bytes);
        // A missing file gets its own wording; other failures quote the reader's error, and in
        // both cases the file is skipped.
        if (result.status == TextLines::ReadResult::Status::Missing) {
            reading.errors.append(QStringLiteral("\u201C%1\u201D could not be read: there is no such file.")
                                      .arg(QDir::toNativeSeparators(path)));
            continue;
        }
        if (!result.ok()) {
            reading.errors.append(QStringLiteral("\u201C%1\u201D could not be read: %2")
                                      .arg(QDir::toNativeSeparators(path), result.error));
            continue;
        }
        readBytes(path, bytes, reading);
    }
    return reading;
}

} // namespace RecipeFiles
