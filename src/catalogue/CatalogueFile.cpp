/*
 * Keeps the single catalogue list file and loads it, creating a missing file first; the returned
 * message is empty on success.
 */
#include "catalogue/CatalogueFile.h"

namespace CatalogueFile {

const NameListFile& file()
{
    // Built on the first call; every later call gets the same instance.
    static const NameListFile instance(
        QStringLiteral("vorello-MealChoices.plist"), QStringLiteral("Meal Choices"), NameListFile::NoLimit);
    return instance;
}

QString load(NameListFile::Content& content)
{
    const TextLines::ReadResult read = file().read(content);
    if (read.status == TextLines::ReadResult::Status::Unreadable)
        return TextLines::readFailureMessage(file().filePath(), read.error);
    if (read.status == TextLines::ReadResult::Status::Missing) {
        // A missing file is written at once; if that write fails, its message is returned in place
        // of the empty string.
        const SaveResult created = file().save({}, content);
        if (!created.ok)
            return AtomicSave::failureMessage(file().filePath(), created);
    }
    return QString();
}

} // namespace CatalogueFile
