#include "catalogue/ItemTexts.h"

#include "catalogue/SearchWords.h"
#include "storage/MenuItemFile.h"
#include "storage/NotesFolder.h"
#include "storage/TextLines.h"

#include <QFile>
#include <QSet>
#include <sys/stat.h>

ItemTexts::Stamp ItemTexts::Stamp::of(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return { qint64(status.st_ino), qint64(status.st_size),
        qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec };
}

namespace {

void readFiles(ItemTexts& texts, QSet<QString>& shared)
{
    MenuItemFile::PlanningContent& item = texts.item;
    if (texts.itemStamp.size >= 0
        && MenuItemFile::readForPlanning(MenuItemFile::filePath(texts.name), item)) {
        texts.itemRead = true;
        texts.ingredients.reserve(item.ingredients.size());
        for (IngredientRow& row : item.ingredients) {
            if (!row.ingredient.isEmpty())
                texts.ingredients.append(row.ingredient);
            row.portion = *shared.insert(row.portion);
            row.unit = *shared.insert(row.unit);
        }
        // Kept for as long as the index: no room beyond the rows.
        item.ingredients.squeeze();
        item.feeds = *shared.insert(item.feeds);
    }
    QByteArray note;
    if (texts.noteStamp.size > 0 && TextLines::readBytes(NotesFolder::notePath(texts.name), note).ok()) {
        QSet<QString> seen;
        for (const QString& line : TextLines::split(note)) {
            for (QString& word : SearchWords::words(line)) {
                if (!seen.contains(word)) {
                    seen.insert(word);
                    texts.noteWords.append(std::move(word));
                }
            }
        }
    }
}

} // namespace

QVector<ItemTexts> ItemTexts::readChanged(
    const QStringList& names, const QHash<QString, QPair<Stamp, Stamp>>& known)
{
    QVector<ItemTexts> changed;
    QSet<QString> seen;
    QSet<QString> shared;
    for (const QString& name : names) {
        if (seen.contains(name) || !MenuItemFile::mayNameFiles(name))
            continue;
        seen.insert(name);
        ItemTexts texts;
        texts.name = name;
        texts.itemStamp = Stamp::of(MenuItemFile::filePath(name));
        texts.noteStamp = Stamp::of(NotesFolder::notePath(name));
        const auto old = known.constFind(name);
        if (old != known.constEnd() && old->first == texts.itemStamp && old->second == texts.noteStamp)
            continue;
        readFiles(texts, shared);
        changed.append(std::move(texts));
    }
    return changed;
}
