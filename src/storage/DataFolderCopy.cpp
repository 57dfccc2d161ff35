/*
 * Copies one data folder's files to another in two steps. prepare() reads every source file, and
 * any target file of the same name, into m_entries; differing() reports the clashes; run() then
 * writes each copy, reads it back and compares it. Each write is recorded in m_written and each
 * folder made in m_madeFolders, so that fail() can call undo(), which restores replaced bytes,
 * deletes new files and removes the made folders. run() copies only what prepare() read, so it
 * must come after it.
 */
#include "storage/DataFolderCopy.h"

#include "storage/AtomicSave.h"
#include "storage/DataFolderChoice.h"
#include "storage/NotesFolder.h"
#include "storage/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace {

// Lists plain files, hidden ones included, matched case-sensitively, and drops names that
// AtomicSave counts as leftovers of a save; a folder that does not exist gives an empty list.
QStringList filesIn(const QString& folder, const QStringList& patterns)
{
    QStringList names;
    const QStringList found
        = QDir(folder).entryList(patterns, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& name : found) {
        if (!AtomicSave::isLeftoverName(name))
            names.append(name);
    }
    return names;
}

} // namespace

DataFolderCopy::DataFolderCopy(const QString& from, const QString& to)
    : m_from(from)
    , m_to(to)
{
}

QStringList DataFolderCopy::vorelloFiles(const QString& folder)
{
    QStringList names
        = filesIn(folder, { QStringLiteral("vorello-*.plist"), QStringLiteral("vorello-*.txt") });
    // The remembered choice matches vorello-*.txt but must not travel with the data, so it is
    // taken out.
    names.removeAll(DataFolderChoice::fileName());
    const QStringList notes = filesIn(NotesFolder::pathIn(folder), { QStringLiteral("*") });
    for (const QString& note : notes)
        names.append(NotesFolder::name() + QLatin1Char('/') + note);
    names.sort();
    return names;
}

bool DataFolderCopy::prepare()
{
    m_entries.clear();
    m_failure.clear();
    const QStringList names = vorelloFiles(m_from);
    for (const QString& name : names) {
        Entry entry;
        entry.name = name;
        const QString source = QDir(m_from).filePath(name);
        const TextLines::ReadResult read = TextLines::readBytes(source, entry.bytes);
        if (read.status == TextLines::ReadResult::Status::Missing)
            continue; // gone since it was listed: nothing to copy
        if (!read.ok())
            return fail(source, read.error);
        const QString target = QDir(m_to).filePath(name);
        const TextLines::ReadResult there = TextLines::readBytes(target, entry.targetBytes);
        // A missing target is fine and leaves inTarget false; one that exists but cannot be read
        // stops the copy, since undo() could not give it its bytes back.
        if (there.status == TextLines::ReadResult::Status::Unreadable)
            return fail(target, there.error);
        entry.inTarget = there.ok();
        m_entries.append(std::move(entry));
    }
    return true;
}

QStringList DataFolderCopy::differing() const
{
    QStringList names;
    for (const Entry& entry : m_entries) {
        if (entry.inTarget && entry.targetBytes != entry.bytes)
            names.append(entry.name);
    }
    return names;
}

bool DataFolderCopy::run(bool keepTheirs)
{
    m_failure.clear();
    m_written.clear();
    m_madeFolders.clear();
    if (!makeFolder(m_to))
        return false;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries.at(i);
        // Skipped entries never enter m_written, so undo() leaves those target files untouched.
        if (entry.inTarget && (keepTheirs || entry.targetBytes == entry.bytes))
            continue;
        const QString target = QDir(m_to).filePath(entry.name);
        if (!makeFolder(QFileInfo(target).absolutePath()))
            return false;
        const SaveResult saved = AtomicSave::writeBytes(target, entry.bytes);
        if (!saved.ok)
            return fail(target, saved.error);
        // Recorded before the read-back, so a copy that fails its check is still taken back.
        m_written.append(i);
        QByteArray copied;
        const TextLines::ReadResult check = TextLines::readBytes(target, copied);
        if (!check.ok())
            return fail(target,
                check.error.isEmpty() ? QStringLiteral("it is gone after it was written") : check.error);
        if (copied != entry.bytes)
            return fail(target, QStringLiteral("what was read back differs from what was written"));
    }
    return true;
}

void DataFolderCopy::undo()
{
    // Newest write first; a replaced file gets its old bytes back, a new one is deleted, and
    // neither result is checked.
    for (auto i = m_written.crbegin(); i != m_written.crend(); ++i) {
        const Entry& entry = m_entries.at(*i);
        const QString target = QDir(m_to).filePath(entry.name);
        if (entry.inTarget)
            AtomicSave::writeBytes(target, entry.targetBytes);
        else
            QFile::remove(target);
    }
    m_written.clear();
    // Innermost first; a folder that holds anything else stays.
    for (auto folder = m_madeFolders.crbegin(); folder != m_madeFolders.crend(); ++folder)
        QDir().rmdir(*folder);
    m_madeFolders.clear();
}

bool DataFolderCopy::fail(const QString& path, const QString& reason)
{
    m_failure = QStringLiteral("\u201C%1\u201D: %2").arg(QDir::toNativeSeparators(path), reason);
    undo();
    return false;
}

bool DataFolderCopy::makeFolder(const QString& folder)
{
    // Walks up from the folder, prepending each missing one until it reaches an existing folder or
    // the root, so the list is outermost first: for /x/y/z with only /x present it makes /x/y,
    // then /x/y/z, recording each for undo().
    QStringList missing;
    for (QString path = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(path);
         path = QFileInfo(path).absolutePath()) {
        missing.prepend(path);
        if (QFileInfo(path).absolutePath() == path)
            break;
    }
    for (const QString& path : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
            return fail(path, TextLines::systemError(errno));
        m_madeFolders.append(path);
    }
    if (!QFileInfo(folder).isDir())
        return fail(folder, QStringLiteral("it is not a folder"));
    return true;
}
