/*
 * Gathers what an import needs before any plan is made: the messages for files that could not be
 * read, the remembered ingredient mappings, and a test for menu item file names already in the
 * data folder. Any message in unreadable makes ok() false, and refusal puts all the messages under
 * one opening line.
 */
#include "import/ImportSetUp.h"

#include "catalogue/CatalogueFile.h"
#include "editor/UserIngredientsFile.h"
#include "import/IngredientAliasesFile.h"
#include "storage/DataFolder.h"
#include "storage/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <dirent.h>
#include <memory>

namespace {

// Every name in the data folder, read once: numbering thousands of recipes of one title asks for
// many names.
std::shared_ptr<QSet<QString>> dataFolderNames()
{
    auto names = std::make_shared<QSet<QString>>();
    DIR* dir = ::opendir(QFile::encodeName(DataFolder::path()).constData());
    // A folder that cannot be opened gives an empty set, so no name counts as taken.
    if (!dir)
        return names;
    // readdir also returns the "." and ".." entries, which go into the set with the real names.
    while (const dirent* entry = ::readdir(dir))
        names->insert(QFile::decodeName(entry->d_name));
    ::closedir(dir);
    return names;
}

} // namespace

namespace ImportSetUp {

QString SetUp::refusal() const
{
    return (QStringList(QStringLiteral("Nothing was imported.")) + unreadable).join(QLatin1Char('\n'));
}

SetUp make(const QStringList& catalogueRows, const QStringList& vocabulary, QStringList unreadable)
{
    SetUp setUp;
    for (const QString& path : { CatalogueFile::file().filePath(), UserIngredientsFile::file().filePath() }) {
        // The message is built before the check so that a message the caller already passed in is
        // not added a second time.
        const QString message = TextLines::readFailureMessage(path, UnreadableFiles::reason(path));
        if (UnreadableFiles::contains(path) && !unreadable.contains(message))
            unreadable.append(message);
    }
    TaggedLinesFile::Content aliases;
    // The mappings are used only when the file reads as Ok. Any other status adds the file's
    // message, which on its own makes the setup refuse.
    if (IngredientAliasesFile::file().read(aliases) == TaggedLinesFile::ReadStatus::Ok)
        setUp.context.aliases = IngredientAliasesFile::aliases(aliases);
    else
        unreadable.append(IngredientAliasesFile::file().unreadableMessage());
    setUp.unreadable = unreadable;
    setUp.context.catalogueRows = catalogueRows;
    setUp.context.vocabulary = vocabulary;
    // The listing is taken once and shared by every copy of the lambda, so each check sees the
    // folder as it was at setup and not files written since.
    setUp.context.itemFileExists = [names = dataFolderNames()](const QString& name) {
        return names->contains(MenuItemFile::fileName(name));
    };
    return setUp;
}

} // namespace ImportSetUp
