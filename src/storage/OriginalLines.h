#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The bytes that lines had in a file, by the text they were read as. A line written back with
// the same text gets its old bytes again (an old 8-bit encoding, a byte-order mark, fields the
// program does not use), so only what the user changed is written anew.
class OriginalLines
{
public:
    // Lines whose bytes are simply the UTF-8 of their text need not be recorded.
    void add(const QString& text, const QByteArray& bytes);
    bool isEmpty() const { return m_bytes.isEmpty(); }

    // Gives each text its recorded bytes, in the order they were recorded, then UTF-8.
    class Writer
    {
    public:
        explicit Writer(const OriginalLines& lines)
            : m_lines(lines)
        {
        }
        QByteArray bytes(const QString& text);

    private:
        const OriginalLines& m_lines;
        QHash<QString, int> m_used;
    };

private:
    QHash<QString, QList<QByteArray>> m_bytes;
};
