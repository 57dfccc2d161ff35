/*
 * Turns the calendar notes file into text and back. load reads the bytes through TextLines and
 * decodes them; save encodes the text and hands it to GuardedSave with the bytes last seen as its
 * base, so encode and decode must stay inverse.
 */
#include "calendar/CalendarNotesFile.h"

#include "storage/TextLines.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");
}

namespace CalendarNotesFile {

QString decode(const QByteArray& bytes)
{
    QByteArrayView content(bytes);
    // Only the first mark is removed; with ConvertInitialBom a second one right after it stays as
    // U+FEFF, which encode gives back by adding a mark.
    if (content.startsWith(ByteOrderMark))
        content = content.sliced(ByteOrderMark.size());
    QStringDecoder utf8(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(content);
    // The Latin-1 fallback decodes the original bytes, a leading mark included.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QByteArray encode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return text.startsWith(QChar(QChar::ByteOrderMark)) ? ByteOrderMark.toByteArray() + utf8 : utf8;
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
        // A missing file stays readable, so a later save may create it.
        loaded.readable = !loaded.exists;
        loaded.error = read.error;
        return loaded;
    }
    loaded.text = decode(bytes);
    loaded.bytes = bytes;
    return loaded;
}

GuardedSave::Result save(const QString& path, const QString& text, const QByteArray* base)
{
    return GuardedSave::write(path, encode(text), base);
}

} // namespace CalendarNotesFile
