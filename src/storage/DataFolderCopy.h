#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Copies Vorello's files from one data folder to another: the files named vorello-*.plist and
// vorello-*.txt, and the notes in VorelloPrep. Nothing else goes: not the lock file, not the
// remembered choice of folder, not other programs' files, not a save cut short.
//
// Every copy is read back and compared byte for byte. When anything fails, what the copy made
// in the target is removed again and the files it replaced get their bytes back, so that both
// folders are as they were.
class DataFolderCopy
{
public:
    DataFolderCopy(const QString& from, const QString& to);

    // The names of Vorello's files in `folder`, relative to it, sorted.
    static QStringList vorelloFiles(const QString& folder);

    // Reads every file to copy and the file of the same name in the target, if any. False when
    // one could not be read (failure() says which and why).
    bool prepare();
    // Files the target has already, with other bytes.
    QStringList differing() const;

    // Copies (after prepare); a differing file is replaced, or kept when `keepTheirs`. False
    // when it failed, with both folders as they were.
    bool run(bool keepTheirs);
    // Takes back a copy that succeeded (something after it failed).
    void undo();

    // Which file and why, after a failure.
    QString failure() const { return m_failure; }

private:
    struct Entry
    {
        QString name;
        QByteArray bytes;
        bool inTarget = false;
        QByteArray targetBytes;
    };

    bool fail(const QString& path, const QString& reason);
    bool makeFolder(const QString& folder);

    QString m_from;
    QString m_to;
    QList<Entry> m_entries;
    QStringList m_madeFolders; // by this copy, outermost first
    QList<int> m_written; // entries written, in order
    QString m_failure;
};
