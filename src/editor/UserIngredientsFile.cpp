/*
 * Holds the one shared description of the user's ingredient file and filters new names against
 * known ones, comparing each name by TextOrder's folded key.
 */
#include "editor/UserIngredientsFile.h"

#include "storage/TextOrder.h"

#include <QSet>

namespace UserIngredientsFile {

const NameListFile& file()
{
    static const NameListFile instance(
        QStringLiteral("vorello-MyIngredients.plist"), QStringLiteral("My Ingredients"), 1001);
    return instance;
}

QStringList namesToAdd(const QStringList& vocabulary, const QStringList& names)
{
    QSet<QString> known;
    for (const QString& name : vocabulary)
        known.insert(TextOrder::foldedKey(name));
    QStringList added;
    for (const QString& name : names) {
        const QString key = TextOrder::foldedKey(name);
        if (name.trimmed().isEmpty() || known.contains(key))
            continue;
        // Recording the key here also drops a later repeat within `names` itself: "Salt" then
        // "salt" yields only "Salt".
        known.insert(key);
        added.append(name);
    }
    return added;
}

} // namespace UserIngredientsFile
