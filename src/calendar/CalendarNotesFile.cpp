#include "calendar/CalendarNotesFile.h"

#include "storage/TextLines.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace CalendarNotesFile {

QString fileName()
{
    return QStringLiteral("VorelloCalData.txt");
}

Loaded load(const QString& path)
{
    Loaded loaded;
    // Without its folder (a file in the folder's place) there is no notes file to read.
    if (!QFileInfo(QFileInfo(path).path()).isDir())
        return loaded;
    QByteArray bytes;
    const TextLines::ReadResult read = TextLines::readBytes(path, bytes);
    loaded.exists = read.status != TextLines::ReadResult::Status::Missing;
    if (!read.ok()) {
        loaded.readable = !loaded.exists;
        loaded.error = read.error;
        return loaded;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    loaded.text = utf8.decode(bytes);
    if (utf8.hasError())
        loaded.text = QString::fromLatin1(bytes);
    return loaded;
}

SaveResult save(const QString& path, const QString& text)
{
    return AtomicSave::writeBytes(path, text.toUtf8());
}

} // namespace CalendarNotesFile
