#pragma once

#include <QString>
#include <QStringList>

// Replaces a file in one step: the new content is written to a temporary file beside it and
// renamed over the old one, so a crash or a full disk never leaves it half-written or missing.
// A file that could not be read while the program runs is never written over, and a file that
// already holds the content is left as it is (a synced folder sees no change, a read-only one
// gives no error).
struct SaveResult
{
    bool ok = true;
    QString error; // the system's reason when !ok
};

namespace AtomicSave {

// A link at `path`: followed, so that the file it points to is replaced and the link stays (the
// data folder's files); or replaced itself, leaving what it points to alone (files written where
// the user chose, which must not reach out of that folder).
enum class Link
{
    Follow,
    Replace
};

SaveResult writeLines(const QString& path, const QStringList& lines);
SaveResult writeBytes(const QString& path, const QByteArray& content, Link link = Link::Follow);

// The file at `path` is a regular file holding exactly `content`.
bool holds(const QString& path, const QByteArray& content);

// The first step of writeBytes, for a save that looks at the file once more just before its
// content takes the file's place (GuardedSave): `content` written to a new temporary file
// beside the file (a link followed unless `link` says otherwise) and on the disk. `target` is the
// file to be replaced and `temporary` the new file, both as the system's paths; on failure no
// temporary is left.
SaveResult writeTemporary(const QString& path, const QByteArray& content, QByteArray& target,
    QByteArray& temporary, Link link = Link::Follow);

// The file a save of `path` replaces, as the system's path: a link followed unless `link` says
// otherwise.
QByteArray targetOf(const QString& path, Link link = Link::Follow);

// When the new content goes on to the disk: before writeBeside returns, or later, by the caller
// (a batch syncs its file system once for all of its files).
enum class Sync
{
    Now,
    Later
};

// The bare write of a temporary file beside `target` (its mode taken from the target, or the
// mode new files get), named as removeLeftovers recognises. No check of UnreadableFiles and no
// shared state: it may run on any thread. On failure no temporary is left.
SaveResult writeBeside(const QByteArray& target, const QByteArray& content, QByteArray& temporary, Sync sync);

// The text shown to the user when a save failed: names the file and the reason.
QString failureMessage(const QString& path, const SaveResult& result);

// True for the name of a temporary file this helper makes: the target's name followed by
// ".vorello-save-" and six letters or digits.
bool isLeftoverName(const QString& fileName);
// Removes the temporary files that saves cut short (a killed process) left in `folder`; only
// names this helper makes, only regular files, only in that folder. Returns how many went.
int removeLeftovers(const QString& folder);

} // namespace AtomicSave
