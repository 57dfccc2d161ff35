#include "calendar/CalendarNotesFile.h"

#include <QFile>
#include <QStringDecoder>

namespace CalendarNotesFile {

QString fileName()
{
    return QStringLiteral("VorelloCalData.txt");
}

Loaded load(const QString& path)
{
    Loaded loaded;
    QFile file(path);
    loaded.exists = file.exists();
    if (!loaded.exists)
        return loaded;
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.readable = false;
        loaded.error = file.errorString();
        return loaded;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        loaded.readable = false;
        loaded.error = file.errorString();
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
