#include "catalogue/CatalogueFile.h"

#include "storage/DataFolder.h"

#include <QFileInfo>

namespace CatalogueFile {

const NameListFile& file()
{
    static const NameListFile instance(
        QStringLiteral("vorello-MealChoices.plist"), QStringLiteral("Meal Choices"), 1000);
    return instance;
}

SaveResult load(NameListFile::Content& content)
{
    content = {};
    if (!QFileInfo::exists(file().filePath())) {
        const SaveResult created = file().save({}, {});
        if (!created.ok)
            return created;
    }
    if (!file().read(content))
        return { false, QStringLiteral("the file cannot be read") };
    return {};
}

} // namespace CatalogueFile
