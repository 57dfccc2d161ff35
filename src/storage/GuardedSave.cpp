#include "storage/GuardedSave.h"

#include "storage/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

const QString ConflictMarker = QStringLiteral(" (conflict ");

struct Services
{
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    std::function<void(const QString&)> tell = [](const QString& text) { qWarning().noquote() << text; };
};

Services& services()
{
    static Services instance;
    return instance;
}

} // namespace

namespace GuardedSave {

Result write(const QString& path, const QByteArray& bytes, const QByteArray* base)
{
    Result result;
    if (base) {
        QByteArray onDisk;
        // A file that cannot be read now is remembered as such, and AtomicSave leaves it alone.
        const TextLines::ReadResult read = TextLines::readBytes(path, onDisk);
        if (read.ok() && onDisk != *base && onDisk != bytes) {
            if (bytes == *base) {
                result.written = false;
                return result;
            }
            const QString copy = conflictCopyPath(path, services().now());
            const SaveResult kept = AtomicSave::writeBytes(copy, onDisk);
            if (!kept.ok) {
                result.ok = false;
                result.error = QStringLiteral(
                    "another program changed it, and its version could not be kept beside it (%1)")
                                   .arg(kept.error);
                return result;
            }
            result.conflictCopy = copy;
        }
    }
    const SaveResult saved = AtomicSave::writeBytes(path, bytes);
    if (!saved.ok) {
        // The file still holds the other version: the copy of it would only be a second one.
        if (!result.conflictCopy.isEmpty())
            QFile::remove(std::exchange(result.conflictCopy, QString()));
        result.ok = false;
        result.error = saved.error;
        return result;
    }
    if (!result.conflictCopy.isEmpty())
        services().tell(conflictMessage(path, result.conflictCopy));
    return result;
}

QString conflictCopyPath(const QString& path, const QDateTime& when)
{
    const QString stem = path + ConflictMarker + when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString candidate = stem + QLatin1Char(')');
    for (int number = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++number)
        candidate = stem + QLatin1Char(' ') + QString::number(number) + QLatin1Char(')');
    return candidate;
}

bool isConflictCopyName(const QString& fileName)
{
    return fileName.contains(ConflictMarker) && fileName.endsWith(QLatin1Char(')'));
}

QString conflictMessage(const QString& path, const QString& copyPath)
{
    return QStringLiteral("Another program changed the file \"%1\" while Vorello had changes of its own "
                          "in it. Vorello saved its version as the file and kept the other version "
                          "beside it as \"%2\". Nothing was lost.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(copyPath));
}

void setServices(std::function<QDateTime()> now, std::function<void(const QString&)> tell)
{
    services().now = std::move(now);
    services().tell = std::move(tell);
}

} // namespace GuardedSave
