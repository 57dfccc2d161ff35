/*
 * Serves as the import target by working directly on the catalogue and user-ingredient files. load
 * must run first: it reads both files into cached contents and keeps a read error for each. Each
 * write method refuses with its file's error, and otherwise saves from the cached content.
 */
#include "import/FileImportTarget.h"

#include "catalogue/CatalogueFile.h"
#include "editor/BuiltInIngredients.h"
#include "editor/UserIngredientsFile.h"

QStringList FileImportTarget::load()
{
    // Contents start empty on every load, so a reload never keeps names from the previous one.
    m_catalogue = {};
    m_userIngredients = {};
    // Nothing is created here: a missing file is made by the first save of the import.
    const auto readFailure = [](const NameListFile& file, NameListFile::Content& content) {
        const TextLines::ReadResult read = file.read(content);
        // Only an unreadable file counts as a failure; any other status gives an empty message.
        return read.status == TextLines::ReadResult::Status::Unreadable
            ? TextLines::readFailureMessage(file.filePath(), read.error)
            : QString();
    };
    m_catalogueError = readFailure(CatalogueFile::file(), m_catalogue);
    m_userIngredientsError = readFailure(UserIngredientsFile::file(), m_userIngredients);
    QStringList errors;
    for (const QString& error : { m_catalogueError, m_userIngredientsError }) {
        if (!error.isEmpty())
            errors.append(error);
    }
    return errors;
}

bool FileImportTarget::insertCatalogueRows(int index, const QStringList& rows, QString& error)
{
    if (!m_catalogueError.isEmpty()) {
        error = m_catalogueError;
        return false;
    }
    QStringList names = m_catalogue.names;
    // The index is clamped to 0..size, so an out-of-range index places the rows at the start or
    // end. Rows keep their order: inserting [a, b] at 1 into [x, y] gives [x, a, b, y].
    index = qBound(0, index, int(names.size()));
    for (int i = 0; i < rows.size(); ++i)
        names.insert(index + i, rows.at(i));
    const SaveResult saved = CatalogueFile::file().save(names, m_catalogue);
    if (!saved.ok) {
        error = AtomicSave::failureMessage(CatalogueFile::file().filePath(), saved);
        return false;
    }
    return true;
}

bool FileImportTarget::addUserIngredients(const QStringList& names, QString& error)
{
    if (!m_userIngredientsError.isEmpty()) {
        error = m_userIngredientsError;
        return false;
    }
    const QStringList added = m_userIngredients.names
        + UserIngredientsFile::namesToAdd(BuiltInIngredients::list() + m_userIngredients.names, names);
    // When nothing is new, the file is not written at all.
    if (added.size() == m_userIngredients.names.size())
        return true;
    const SaveResult saved = UserIngredientsFile::file().save(added, m_userIngredients);
    if (!saved.ok) {
        error = AtomicSave::failureMessage(UserIngredientsFile::file().filePath(), saved);
        return false;
    }
    return true;
}
