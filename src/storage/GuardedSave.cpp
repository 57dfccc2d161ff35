#include "storage/GuardedSave.h"

#include "storage/ReadLease.h"
#include "storage/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ConflictMarker = QStringLiteral(" (conflict ");

struct Services
{
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    std::function<void(const QString&)> tell = [](const QString& text) { qWarning().noquote() << text; };
    bool swapFiles = true;
};

Services& services()
{
    static Services instance;
    return instance;
}

} // namespace

namespace GuardedSave {

namespace {

    bool sameTime(const struct timespec& a, const struct timespec& b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }

    // The file as it is at the last look before the replacement, read through one descriptor.
    struct LastLook
    {
        int fd = -1;
        struct stat info = {};
        QByteArray bytes;
        // Read while another program may have been writing it: not to be taken as a version.
        bool unsettled = false;

        ~LastLook()
        {
            if (fd >= 0)
                ::close(fd);
        }
    };

    // Reads the whole file from its start; false on a read error.
    bool readAll(int fd, QByteArray& bytes, qint64 sizeHint)
    {
        bytes.clear();
        if (sizeHint > 0)
            bytes.reserve(static_cast<qsizetype>(sizeHint));
        char buffer[65536];
        off_t offset = 0;
        for (;;) {
            const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
            if (n > 0) {
                bytes.append(buffer, n);
                offset += n;
            } else if (n == 0) {
                return true;
            } else if (errno != EINTR) {
                return false;
            }
        }
    }

    // A program writing the file in place is waited for a little, so that its version is seen
    // whole; the lease then keeps any other from starting until the replacement is done.
    void takeSettled(LastLook& look, ReadLease& lease, bool withLease)
    {
        int waitMs = 1;
        for (int waited = 0; withLease && lease.take() == ReadLease::State::Busy && waited < 500;
             waited += waitMs) {
            ::usleep(static_cast<useconds_t>(waitMs) * 1000);
            waitMs = std::min(waitMs * 2, 64);
        }
        struct stat before = {};
        ::fstat(look.fd, &before);
        const bool read = readAll(look.fd, look.bytes, before.st_size);
        ::fstat(look.fd, &look.info);
        look.unsettled = !read || lease.state() == ReadLease::State::Busy
            || look.info.st_size != before.st_size || look.bytes.size() != look.info.st_size
            || !sameTime(look.info.st_mtim, before.st_mtim);
    }

    // Moves the file at `from` to a free conflict name beside `path`, never over another file.
    QString moveToConflictCopy(const QByteArray& from, const QString& path, int& error)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const QString copy = conflictCopyPath(path, services().now());
            const QByteArray nativeCopy = QFile::encodeName(copy);
            int moved
                = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, nativeCopy.constData(), RENAME_NOREPLACE);
            if (moved != 0 && errno == EINVAL)
                moved = ::rename(from.constData(), nativeCopy.constData()); // no such renames here
            if (moved == 0)
                return copy;
            error = errno;
            if (error != EEXIST)
                break;
        }
        return QString();
    }

    Result failed(const QString& error)
    {
        Result result;
        result.ok = false;
        result.error = error;
        return result;
    }

    QString copyFailure(const QString& reason)
    {
        return QStringLiteral("another program changed it, and its version could not be kept beside it (%1)")
            .arg(reason);
    }

    bool sameState(const struct stat& a, const struct stat& b)
    {
        return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size
            && sameTime(a.st_mtim, b.st_mtim);
    }

    // Where the file system cannot swap two files: the other version is copied beside the file;
    // then, at more looks just before the new version is renamed over it, a version written since
    // is copied as well.
    Result replaceByRename(const QString& path, const QByteArray& target, const QByteArray& temporary,
        const LastLook& look, bool conflict)
    {
        QStringList copies;
        const auto keep = [&](const QByteArray& other) {
            const QString copy = conflictCopyPath(path, services().now());
            SaveResult kept = AtomicSave::writeBytes(copy, other);
            if (kept.ok)
                copies.append(copy);
            else
                kept.error = copyFailure(kept.error);
            return kept;
        };
        SaveResult saved;
        if (conflict)
            saved = keep(look.bytes);
        // Keeping a copy takes time: the file is looked at again until it stayed as last seen.
        struct stat seen = look.info;
        QByteArray seenBytes = look.bytes;
        for (int round = 0; saved.ok && round < 10; ++round) {
            struct stat now = {};
            QByteArray changed;
            if (::stat(target.constData(), &now) != 0 || sameState(now, seen)
                || !TextLines::readBytes(path, changed).ok())
                break;
            seen = now;
            if (changed != seenBytes)
                saved = keep(changed);
            seenBytes = changed;
        }
        if (saved.ok && ::rename(temporary.constData(), target.constData()) != 0)
            saved = { false, TextLines::systemError(errno) };
        if (!saved.ok) {
            ::unlink(temporary.constData());
            // The file still holds the other version: a copy of it would only be a second one.
            for (const QString& copy : std::as_const(copies))
                QFile::remove(copy);
            return failed(saved.error);
        }
        Result result;
        for (const QString& copy : std::as_const(copies))
            services().tell(conflictMessage(path, copy));
        result.conflictCopy = copies.value(0);
        return result;
    }

} // namespace

Result write(const QString& path, const QByteArray& bytes, const QByteArray* base)
{
    Result result;
    if (!base) {
        const SaveResult saved = AtomicSave::writeBytes(path, bytes);
        result.ok = saved.ok;
        result.error = saved.error;
        return result;
    }
    // A first look, before anything is written. A file that cannot be read now is remembered as
    // such, and AtomicSave leaves it alone.
    QByteArray onDisk;
    const TextLines::ReadResult firstRead = TextLines::readBytes(path, onDisk);
    if (firstRead.ok() && onDisk == bytes)
        return result; // nothing to write
    if (firstRead.ok() && onDisk != *base && bytes == *base) {
        result.written = false;
        return result;
    }

    QByteArray target;
    QByteArray temporary;
    const SaveResult prepared = AtomicSave::writeTemporary(path, bytes, target, temporary);
    if (!prepared.ok)
        return failed(prepared.error);

    // The last look, as close to the replacement as it can be: another program may have written
    // the file since the first one, or be writing it now.
    for (int attempt = 0;; ++attempt) {
        LastLook look;
        look.fd = ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (look.fd < 0 && errno == ENOENT) {
            // Removed meanwhile: made again, unless another program has just made it.
            int made = ::renameat2(
                AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
            if (made != 0 && errno == EINVAL)
                made = ::rename(temporary.constData(), target.constData());
            if (made == 0)
                return result;
            if (errno == EEXIST && attempt < 3)
                continue;
        }
        if (look.fd < 0 || ::fstat(look.fd, &look.info) != 0 || !S_ISREG(look.info.st_mode)) {
            const int error = look.fd < 0 ? errno : EINVAL;
            ::unlink(temporary.constData());
            return failed(look.fd >= 0 && !S_ISREG(look.info.st_mode)
                    ? QStringLiteral("it is not an ordinary file (a pipe, a device or a socket)")
                    : TextLines::systemError(error));
        }
        ReadLease lease(look.fd);
        takeSettled(look, lease, services().swapFiles);
        if (!look.unsettled && look.bytes == bytes) {
            ::unlink(temporary.constData());
            return result;
        }
        bool conflict = look.unsettled || look.bytes != *base;
        if (conflict && !look.unsettled && bytes == *base) {
            ::unlink(temporary.constData());
            result.written = false;
            return result;
        }

        // The new version takes the file's place, and the old one is kept under the temporary
        // name: if another program wrote it, or opened it to write, even at this very moment, its
        // version stays on the disk and becomes the conflict copy.
        if (!services().swapFiles
            || ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE)
                != 0) {
            if (!services().swapFiles || errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
                lease.release();
                return replaceByRename(path, target, temporary, look, conflict);
            }
            const int error = errno;
            ::unlink(temporary.constData());
            return failed(TextLines::systemError(error));
        }
        struct stat old = {};
        const bool sameFile = ::stat(temporary.constData(), &old) == 0 && sameState(old, look.info);
        conflict = conflict || !sameFile || !lease.nobodyWriting();
        if (!conflict) {
            ::unlink(temporary.constData());
            return result;
        }
        int error = 0;
        result.conflictCopy = moveToConflictCopy(temporary, path, error);
        lease.release();
        if (result.conflictCopy.isEmpty()) {
            // The file is given back its version; the new one is not saved.
            ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE);
            ::unlink(temporary.constData());
            return failed(copyFailure(TextLines::systemError(error)));
        }
        services().tell(conflictMessage(path, result.conflictCopy));
        return result;
    }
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

void setSwapFiles(bool swap)
{
    services().swapFiles = swap;
}

void setServices(std::function<QDateTime()> now, std::function<void(const QString&)> tell)
{
    services().now = std::move(now);
    services().tell = std::move(tell);
}

} // namespace GuardedSave
