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
    // Every line is recorded: two lines of one text may have different bytes (Latin-1 and UTF-8
    // spellings of one letter, fields beyond those read), and each keeps its own.
    void add(const QString& text, const QByteArray& bytes);
    bool isEmpty() const { return m_bytes.isEmpty(); }

    // Gives each text its recorded bytes, in the order they were recorded, then `written`.
    class Writer
    {
    public:
        explicit Writer(const OriginalLines& lines)
            : m_lines(lines)
        {
        }
        QByteArray bytes(const QString& text, const QByteArray& written);

    private:
        const OriginalLines& m_lines;
        QHash<QString, int> m_used;
    };

private:
    QHash<QString, QList<QByteArray>> m_bytes;
};
