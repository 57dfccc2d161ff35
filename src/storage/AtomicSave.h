#pragma once

#include <QString>
#include <QStringList>

// Replaces a file in one step: the new content is written to a temporary file beside it and
// renamed over the old one, so a crash or a full disk never leaves it half-written or missing.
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

} // namespace AtomicSave
