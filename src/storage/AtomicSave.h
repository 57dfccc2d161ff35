#pragma once

#include <QString>
#include <QStringList>

// Replaces a file in one step: the new content is written to a temporary file beside it and
// renamed over the old one, so a crash or a full disk never leaves it half-written or missing.
// A file that could not be read while the program runs is never written over.
struct SaveResult
{
    bool ok = true;
    QString error; // the system's reason when !ok
};

namespace AtomicSave {

SaveResult writeLines(const QString& path, const QStringList& lines);
SaveResult writeBytes(const QString& path, const QByteArray& content);

// The text shown to the user when a save failed: names the file and the reason.
QString failureMessage(const QString& path, const SaveResult& result);

// True for the name of a temporary file this helper makes: the target's name followed by
// ".vorello-save-" and six letters or digits.
bool isLeftoverName(const QString& fileName);
// Removes the temporary files that saves cut short (a killed process) left in `folder`; only
// names this helper makes, only regular files, only in that folder. Returns how many went.
int removeLeftovers(const QString& folder);

} // namespace AtomicSave
