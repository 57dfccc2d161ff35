/*
 * Keeps a list of the files an import makes new, so that a later start can remove those whose menu
 * item never got its catalogue row. write stores a header line and one "name TAB relative path"
 * line per entry. recover reads that list, collects the catalogue's rows as folded keys, removes
 * each listed regular file whose name has no row and that is that name's own item file or note,
 * and deletes the journal.
 */
#include "import/ImportJournal.h"

#include "catalogue/CatalogueFile.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"
#include "storage/NotesFolder.h"
#include "storage/TextLines.h"
#include "storage/TextOrder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// recover leaves alone any file that does not start with this line.
const QByteArray Header = "Vorello Import Journal";

} // namespace

namespace ImportJournal {

QString filePath()
{
    return DataFolder::filePath(QStringLiteral("vorello-ImportJournal.txt"));
}

bool exists()
{
    return QFileInfo(filePath()).isFile();
}

SaveResult write(const QList<Entry>& entries)
{
    const QDir folder(DataFolder::path());
    // Names are made single-line so that each entry stays on one line of the journal.
    QByteArray bytes = Header + '\n';
    for (const Entry& entry : entries)
        bytes += (TextLines::singleLine(entry.itemName) + QLatin1Char('\t')
                     + folder.relativeFilePath(entry.path))
                     .toUtf8()
            + '\n';
    return AtomicSave::writeBytes(filePath(), bytes);
}

void remove()
{
    QFile::remove(filePath());
}

int recover()
{
    QByteArray bytes;
    // An absent or unreadable journal: nothing is removed and the journal stays.
    if (!TextLines::readBytes(filePath(), bytes).ok())
        return 0;
    const QList<QByteArray> lines = TextLines::splitBytes(bytes);
    if (lines.isEmpty() || lines.first().trimmed() != Header)
        return 0; // not ours: left alone

    NameListFile::Content catalogue;
    if (CatalogueFile::file().read(catalogue).status == TextLines::ReadResult::Status::Unreadable)
        return 0;
    // Folded keys, so a row written in another case or form still protects its files.
    QSet<QString> rows;
    for (const QString& name : std::as_const(catalogue.names))
        rows.insert(TextOrder::foldedKey(name));
    // Rows after an empty line, kept in the file unshown, are rows all the same.
    for (const QByteArray& line : std::as_const(catalogue.keptLines))
        rows.insert(TextOrder::foldedKey(TextLines::decode(line)));

    const QDir folder(DataFolder::path());
    int removed = 0;
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const QString line = TextLines::decode(lines.at(index));
        const QString name = TextLines::field(line, 1);
        const QString file = TextLines::field(line, 2);
        // Malformed lines and names that reached the catalogue are skipped; their files stay.
        if (name.isEmpty() || file.isEmpty() || rows.contains(TextOrder::foldedKey(name)))
            continue;
        // Both sides are cleaned, so a path such as "a/../b" is compared in its plain form.
        const QString path = QDir::cleanPath(folder.absoluteFilePath(file));
        // Only the item's own file or recipe note is ever removed, and only a regular file: a
        // damaged or foreign journal cannot name the catalogue or anything else.
        const bool itemsOwn
            = path == QDir::cleanPath(QFileInfo(MenuItemFile::filePath(name)).absoluteFilePath())
            || path == QDir::cleanPath(QFileInfo(NotesFolder::notePath(name)).absoluteFilePath());
        const QFileInfo info(path);
        if (!itemsOwn || !info.isFile() || info.isSymLink())
            continue;
        if (QFile::remove(path))
            ++removed;
    }
    // The journal goes even when some removals failed.
    remove();
    return removed;
}

} // namespace ImportJournal
