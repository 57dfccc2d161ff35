#include "import/RecipeFiles.h"

#include "import/CooklangReader.h"
#include "import/MealMasterReader.h"
#include "import/WebRecipeReader.h"
#include "storage/TextLines.h"

#include <QDir>
#include <QFileInfo>

namespace RecipeFiles {

QString dialogFilter()
{
    return QStringLiteral("Recipe files (*.mmf *.mm *.mxp *.txt *.cook *.html *.htm *.json);;All files (*)");
}

bool isWebPage(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm")
        || suffix == QLatin1String("json");
}

void readBytes(const QString& path, const QByteArray& bytes, Reading& reading)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    int found = 0;
    if (isWebPage(path)) {
        WebRecipeReader::Result page = WebRecipeReader::read(bytes, QString());
        if (page.recipes.isEmpty()) {
            reading.errors.append(QStringLiteral("\u201C%1\u201D: %2").arg(shown, page.message));
            return;
        }
        for (ImportedRecipe& recipe : page.recipes)
            reading.recipes.append({ std::move(recipe), path });
        return;
    }
    if (suffix == QLatin1String("cook")) {
        ImportedRecipe recipe = CooklangReader::read(bytes, QFileInfo(path).fileName());
        if (!recipe.ingredients.isEmpty() || !recipe.directions.trimmed().isEmpty()) {
            reading.recipes.append({ std::move(recipe), path });
            found = 1;
        }
    } else {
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

Reading read(const QStringList& paths)
{
    Reading reading;
    for (const QString& path : paths) {
        QByteArray bytes;
        const TextLines::ReadResult result = TextLines::readBytes(path, bytes);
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
