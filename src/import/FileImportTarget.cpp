#include "import/FileImportTarget.h"

#include "catalogue/CatalogueFile.h"
#include "editor/BuiltInIngredients.h"
#include "editor/UserIngredientsFile.h"
#include "storage/TextOrder.h"

#include <QSet>

QStringList FileImportTarget::load()
{
    m_catalogue = {};
    m_userIngredients = {};
    m_catalogueError = CatalogueFile::load(m_catalogue);
    const TextLines::ReadResult read = UserIngredientsFile::file().read(m_userIngredients);
    m_userIngredientsError = read.status == TextLines::ReadResult::Status::Unreadable
        ? TextLines::readFailureMessage(UserIngredientsFile::file().filePath(), read.error)
        : QString();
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
    QSet<QString> known;
    for (const char* name : BuiltInIngredients::Names)
        known.insert(TextOrder::foldedKey(QLatin1String(name)));
    for (const QString& name : std::as_const(m_userIngredients.names))
        known.insert(TextOrder::foldedKey(name));
    QStringList added = m_userIngredients.names;
    for (const QString& name : names) {
        const QString key = TextOrder::foldedKey(name);
        if (name.trimmed().isEmpty() || known.contains(key))
            continue;
        known.insert(key);
        added.append(name);
    }
    if (added.size() == m_userIngredients.names.size())
        return true;
    const SaveResult saved = UserIngredientsFile::file().save(added, m_userIngredients);
    if (!saved.ok) {
        error = AtomicSave::failureMessage(UserIngredientsFile::file().filePath(), saved);
        return false;
    }
    return true;
}
