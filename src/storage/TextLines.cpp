#include "storage/TextLines.h"

#include <QFile>
#include <QStringDecoder>

namespace {
QString decodeLine(const char* data, qsizetype size)
{
    const QByteArrayView bytes(data, size);
    bool ascii = true;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return QString::fromLatin1(bytes);
    return text;
}
} // namespace

namespace TextLines {

QStringList split(const QByteArray& content)
{
    QStringList lines;
    const char* data = content.constData();
    const qsizetype size = content.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        const char c = data[i];
        if (c == '\n' || c == '\r') {
            lines.append(decodeLine(data + start, i - start));
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < size)
        lines.append(decodeLine(data + start, size - start));
    return lines;
}

bool read(const QString& path, QStringList& lines)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    lines = split(file.readAll());
    return true;
}

QString field(const QString& line, int n)
{
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
        if (tab < 0)
            return QString();
        start = tab + 1;
    }
    const qsizetype end = line.indexOf(QLatin1Char('\t'), start);
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

QByteArray join(const QStringList& lines)
{
    QByteArray out;
    qsizetype total = 0;
    for (const QString& line : lines)
        total += line.size() + 1;
    out.reserve(total);
    for (const QString& line : lines) {
        out += line.toUtf8();
        out += '\n';
    }
    return out;
}

} // namespace TextLines
