#pragma once

#include "storage/MenuItemFile.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// What find looks at in a menu item's own files: the ingredient names of its item file and the
// words of its recipe note, with what the two files were like when they were read.
struct ItemTexts
{
    // A file as the system describes it: what changes when another program writes or replaces it.
    struct Stamp
    {
        qint64 inode = 0;
        qint64 size = -1; // -1: no such file
        qint64 modified = 0; // nanoseconds

        bool operator==(const Stamp& other) const
        {
            return inode == other.inode && size == other.size && modified == other.modified;
        }
        bool operator!=(const Stamp& other) const { return !(*this == other); }
        static Stamp of(const QString& path);
    };

    QString name;
    Stamp itemStamp;
    Stamp noteStamp;
    QStringList ingredients; // as written in the item file
    QStringList noteWords; // folded, each once, sorted
    // The item file as planning reads it, for the "Have" mode; `itemRead` false when there was
    // none to read. Portions and units that repeat share one string.
    MenuItemFile::PlanningContent item;
    bool itemRead = false;

    // The texts of every name whose files are not as `known` last saw them (all without it);
    // names that cannot name files, and names given twice, are left out. Only reads.
    static QVector<ItemTexts> readChanged(
        const QStringList& names, const QHash<QString, QPair<Stamp, Stamp>>& known = {});

private:
    static QVector<ItemTexts> readShare(
        const QStringList& names, const QHash<QString, QPair<Stamp, Stamp>>& known);
};
