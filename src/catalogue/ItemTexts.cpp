/*
 * Reads the ingredient names and note words of menu items on several threads, skipping items whose
 * two files have not changed. A file's Stamp, taken with stat, holds its inode, size and
 * modification time in nanoseconds; a missing file or one that is not a regular file gets size -1.
 * readChanged removes repeated names, splits the rest into shares of 256 and maps readShare over
 * them with QtConcurrent. Each share reads only names whose stamps differ from `known`, and shares
 * repeated portion and unit strings through its own set.
 */
#include "catalogue/ItemTexts.h"

#include "catalogue/SearchWords.h"
#include "storage/MenuItemFile.h"
#include "storage/NotesFolder.h"
#include "storage/TextLines.h"

#include <QFile>
#include <QSet>
#include <QtConcurrent>
#include <algorithm>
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
    // An item file counts when it exists, even if empty, while a note needs at least one byte,
    // since an empty note has no words.
    if (texts.itemStamp.size >= 0
        && MenuItemFile::readForPlanning(MenuItemFile::filePath(texts.name), item)) {
        texts.itemRead = true;
        texts.ingredients.reserve(item.ingredients.size());
        for (IngredientRow& row : item.ingredients) {
            // Rows with an empty ingredient stay in the planning content but add no name to
            // search.
            if (!row.ingredient.isEmpty())
                texts.ingredients.append(row.ingredient);
            // QSet::insert returns the string already in the set when an equal one is there, so
            // every repeated "cup" refers to one shared string.
            row.portion = *shared.insert(row.portion);
            row.unit = *shared.insert(row.unit);
        }
        // Kept for as long as the index: no room beyond the rows.
        item.ingredients.squeeze();
        item.feeds = *shared.insert(item.feeds);
    }
    QByteArray note;
    if (texts.noteStamp.size > 0 && TextLines::readBytes(NotesFolder::notePath(texts.name), note).ok()) {
        for (const QString& line : TextLines::split(note))
            texts.noteWords += SearchWords::words(line);
        // Each word once, sorted here on the reading threads rather than looked up again and
        // again in the index's dictionary.
        std::sort(texts.noteWords.begin(), texts.noteWords.end());
        texts.noteWords.erase(
            std::unique(texts.noteWords.begin(), texts.noteWords.end()), texts.noteWords.end());
    }
}

} // namespace

QVector<ItemTexts> ItemTexts::readChanged(
    const QStringList& names, const QHash<QString, QPair<Stamp, Stamp>>& known)
{
    // Repeats are removed before the split, so no name is read twice on different threads.
    QStringList unique;
    QSet<QString> seen;
    for (const QString& name : names) {
        if (!seen.contains(name) && MenuItemFile::mayNameFiles(name)) {
            seen.insert(name);
            unique.append(name);
        }
    }
    // Many files are read by as many threads as there are processors, a share of the names each.
    constexpr qsizetype Share = 256;
    // At most 256 names are read on the calling thread; 600 names would become shares of 256, 256
    // and 88.
    if (unique.size() > Share) {
        QList<QStringList> shares;
        for (qsizetype first = 0; first < unique.size(); first += Share)
            shares.append(unique.mid(first, Share));
        QVector<ItemTexts> changed;
        // blockingMapped returns the results in the order of the shares, so `changed` follows the
        // order of `names`.
        const QList<QVector<ItemTexts>> read = QtConcurrent::blockingMapped(
            shares, [&known](const QStringList& share) { return readShare(share, known); });
        for (const QVector<ItemTexts>& part : read)
            changed += part;
        return changed;
    }
    return readShare(unique, known);
}

QVector<ItemTexts> ItemTexts::readShare(
    const QStringList& names, const QHash<QString, QPair<Stamp, Stamp>>& known)
{
    QVector<ItemTexts> changed;
    // Each share has its own set, so no two threads touch one set.
    QSet<QString> shared; // the portions and units of this share's items, each text once
    for (const QString& name : names) {
        ItemTexts texts;
        texts.name = name;
        texts.itemStamp = Stamp::of(MenuItemFile::filePath(name));
        texts.noteStamp = Stamp::of(NotesFolder::notePath(name));
        const auto old = known.constFind(name);
        // A name is skipped only when both stamps match what `known` holds; a name absent from
        // `known` is always read.
        if (old != known.constEnd() && old->first == texts.itemStamp && old->second == texts.noteStamp)
            continue;
        readFiles(texts, shared);
        changed.append(std::move(texts));
    }
    return changed;
}
