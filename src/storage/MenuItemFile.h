#pragma once

#include "storage/AtomicSave.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One ingredient of a menu item, as typed: nothing here is a number yet.
struct IngredientRow
{
    QString ingredient;
    QString portion;
    QString unit;

    bool operator==(const IngredientRow& other) const
    {
        return ingredient == other.ingredient && portion == other.portion && unit == other.unit;
    }
};

struct MenuItemRecord
{
    QString name;
    QString feeds;
    QVector<IngredientRow> ingredients;
};

// The file "vorello-" + name + ".plist": a header line (name TAB feeds), then one line per
// ingredient (ingredient TAB portion TAB unit).
namespace MenuItemFile {

constexpr int EditorLineLimit = 100;
constexpr int PlanningLineLimit = 1000;

QString fileName(const QString& itemName);
QString filePath(const QString& itemName);

// The file's lines. The unit loses its leading blanks. keptLines (lines the editor could not
// show) follow the ingredient lines unchanged.
QStringList toLines(const MenuItemRecord& record, const QStringList& keptLines = {});
SaveResult write(const QString& path, const MenuItemRecord& record, const QStringList& keptLines = {});

// What the editor takes of a file: the header and the next 100 lines, empty ones skipped.
struct EditorContent
{
    MenuItemRecord record;
    QStringList keptLines; // every line after the editor's 100, unchanged
};
EditorContent parseForEditor(const QStringList& lines);

// What planning takes of a file: the feeds and up to 1000 ingredient lines, ending at the
// first empty line.
struct PlanningContent
{
    QString feeds;
    QVector<IngredientRow> ingredients;
};
PlanningContent parseForPlanning(const QStringList& lines);

// Reads the file for planning; false when it does not exist or cannot be read.
bool readForPlanning(const QString& path, PlanningContent& content);

} // namespace MenuItemFile
