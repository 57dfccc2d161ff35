/*
 * Handles line text on disk and in memory. readBytes loads a whole regular file under a size
 * ceiling and records failures in UnreadableFiles. splitBytes and split cut the bytes into lines
 * through ByteLines. decode turns each line into text as UTF-8 or, failing that, Latin-1, and the
 * field helpers pick TAB-separated fields numbered from 1. joinBytes and join go the other way,
 * ending every line with LF, and read chains readBytes and split.
 */
#include "storage/TextLines.h"

#include "storage/ByteLines.h"
#include "storage/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TextLines {

QList<QByteArray> splitBytes(const QByteArray& content)
{
    QList<QByteArray> lines;
    ByteLines reader(content);
    QByteArray line;
    while (reader.next(line))
        lines.append(QByteArray(line.constData(), line.size()));
    return lines;
}

bool isAscii(const QByteArray& bytes)
{
    // Eight bytes at a time: a large catalogue is read whole at every start.
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    // Bit 7 of every byte of a word; any set bit means a byte of 0x80 or above.
    constexpr quint64 HighBits = 0x8080808080808080ULL;
    for (; end - at >= 8; at += 8) {
        quint64 word;
        // memcpy reads the eight bytes without requiring at to be aligned.
        std::memcpy(&word, at, sizeof word);
        if (word & HighBits)
            return false;
    }
    // The last zero to seven bytes, one at a time.
    for (; at < end; ++at) {
        if (static_cast<unsigned char>(*at) >= 0x80)
            return false;
    }
    return true;
}

QString decode(const QByteArray& line)
{
    QString text;
    decodeInto(line, text);
    return text;
}

void decodeInto(const QByteArray& line, QString& text)
{
    // ASCII lines skip the decoder, because Latin-1 gives the same text for them.
    if (!isAscii(line)) {
        QStringDecoder decoder(
            QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        // The room the decoder asks for: never more UTF-16 code units than bytes, and one over.
        text.resize(decoder.requiredSpace(line.size()));
        // appendToBuffer writes into text and returns one past the last unit written; truncate
        // then trims the spare room.
        const QChar* end = decoder.appendToBuffer(text.data(), line);
        // Bytes that are not valid UTF-8 fall through to Latin-1, which maps each byte to one
        // character and never fails: a lone 0xE9 becomes é.
        if (!decoder.hasError()) {
            text.truncate(end - text.constData());
            return;
        }
    }
    // Assigning Latin-1 fills the string's own buffer when it is large enough.
    text = QLatin1String(line);
}

QStringList split(const QByteArray& content)
{
    QStringList lines;
    for (const QByteArray& line : splitBytes(content))
        lines.append(decode(line));
    return lines;
}

QString field(const QString& line, int n)
{
    // An n beyond the line's fields gives an empty view, so a missing field is an empty string,
    // not an error.
    const QStringView view = fieldView(line, n);
    // A line of one field shares its text.
    return n == 1 && view.size() == line.size() ? line : view.toString();
}

QStringView fieldView(QStringView line, int n)
{
    qsizetype start = 0;
    // Fields are numbered from 1: for "a\tb\tc" and n = 2 the loop passes one TAB, start becomes
    // 2, and the view is "b"; n of 1 or less gives the first field.
    for (int i = 1; i < n; ++i) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
        // Fewer than n - 1 TABs means the field does not exist; the null view reads as empty.
        if (tab < 0)
            return QStringView();
        start = tab + 1;
    }
    const qsizetype end = line.indexOf(QLatin1Char('\t'), start);
    // The last field runs to the end of the line; "a\t" with n = 2 gives an empty field rather
    // than a missing one.
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

QByteArray joinBytes(const QList<QByteArray>& lines)
{
    qsizetype total = 0;
    // One extra byte per line for its LF, so out is allocated once; every line, the last one too,
    // ends in LF, and an empty list gives empty bytes.
    for (const QByteArray& line : lines)
        total += line.size() + 1;
    QByteArray out;
    out.reserve(total);
    for (const QByteArray& line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

QByteArray join(const QStringList& lines)
{
    QList<QByteArray> encoded;
    encoded.reserve(lines.size());
    for (const QString& line : lines)
        encoded.append(line.toUtf8());
    return joinBytes(encoded);
}

QString singleLine(QString text)
{
    for (QChar& c : text) {
        // Each TAB, LF or CR becomes one blank, so the text keeps its length and cannot add a
        // field or a line.
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

namespace {

    QString tooLarge()
    {
        return QStringLiteral("it is larger than %1 MiB, more than any recipe or data file")
            .arg(kMostBytesRead >> 20);
    }

} // namespace

ReadResult readBytes(const QString& path, QByteArray& content)
{
    content.clear();
    // encodeName gives the path in the file system's local 8-bit form that open() takes.
    const QByteArray nativePath = QFile::encodeName(path);
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ReadResult result;
    if (fd < 0) {
        const int error = errno;
        // ENOENT alone means Missing, which is not remembered; any other open failure is recorded
        // in UnreadableFiles.
        if (error == ENOENT) {
            result.status = ReadResult::Status::Missing;
            return result;
        }
        result = { ReadResult::Status::Unreadable, systemError(error) };
        UnreadableFiles::remember(path, result.error);
        return result;
    }
    struct stat info = {};
    // fstat on the open descriptor checks the very file that will be read, not whatever the path
    // may name later.
    if (::fstat(fd, &info) != 0) {
        result = { ReadResult::Status::Unreadable, systemError(errno) };
    } else if (S_ISDIR(info.st_mode)) {
        result = { ReadResult::Status::Unreadable, QStringLiteral("it is a folder, not a file") };
    } else if (!S_ISREG(info.st_mode)) {
        result = { ReadResult::Status::Unreadable,
            QStringLiteral("it is not an ordinary file (a pipe, a device or a socket)") };
    } else if (info.st_size > kMostBytesRead) {
        result = { ReadResult::Status::Unreadable, tooLarge() };
    } else {
        QByteArray bytes;
        // st_size only sizes the reservation: the loop below reads until end of file and counts
        // what really arrives.
        if (info.st_size > 0)
            bytes.reserve(static_cast<qsizetype>(info.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // The ceiling is checked before appending, so bytes never grows past kMostBytesRead.
            if (n > 0 && bytes.size() + n > kMostBytesRead) {
                // It grew while it was read.
                result = { ReadResult::Status::Unreadable, tooLarge() };
                break;
            }
            if (n > 0) {
                bytes.append(buffer, n);
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                result = { ReadResult::Status::Unreadable, systemError(errno) };
                break;
            }
        }
        // content is set only on success, so a failed read leaves it as it was cleared at the
        // start.
        if (result.ok())
            content = std::move(bytes);
    }
    ::close(fd);
    // Failures found after the open are remembered here, with their reason.
    if (!result.ok())
        UnreadableFiles::remember(path, result.error);
    return result;
}

bool read(const QString& path, QStringList& lines)
{
    lines.clear();
    QByteArray content;
    // lines stays cleared when readBytes reports anything but ok.
    if (!readBytes(path, content).ok())
        return false;
    lines = split(content);
    return true;
}

QString systemError(int error)
{
    // strerror's text is in the C library's locale encoding, hence fromLocal8Bit.
    return QString::fromLocal8Bit(std::strerror(error));
}

QString readFailureMessage(const QString& path, const QString& error)
{
    // The path is shown with the platform's own separators.
    return QStringLiteral("Vorello could not read the file \"%1\": %2\n\nThe file was left untouched; "
                          "Vorello will not write over it while it runs.")
        .arg(QDir::toNativeSeparators(path), error);
}

} // namespace TextLines
