#pragma once

#include "storage/AtomicSave.h"
#include "storage/OriginalLines.h"

#include <QByteArray>
#include <QList>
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

// True when the item's files may be opened, created or deleted: the name is a safe file stem
// and its files would not be Vorello's own ("MealChoices", "MyIngredients", "VorelloCalData",
// in any letter case).
bool isReservedName(const QString& itemName);
bool mayNameFiles(const QString& itemName);

// What the editor takes of a file: the header and the first 100 ingredient lines (empty lines
// are skipped and not counted); every line after the 100th ingredient line is kept as it was.
struct EditorContent
{
    MenuItemRecord record;
    QList<QByteArray> keptLines; // every line after the editor's 100, as it was
    OriginalLines originals; // the bytes of the header and the rows shown
};
EditorContent parseForEditor(const QByteArray& bytes);

// The file's content. The unit loses its leading blanks and line breaks and TABs in a field
// become blanks; a header or row that is as it was read gets its old bytes back (`originals`).
// keptLines follow the ingredient lines byte for byte.
QByteArray toBytes(const MenuItemRecord& record, const QList<QByteArray>& keptLines = {},
    const OriginalLines& originals = {});
SaveResult write(const QString& path, const MenuItemRecord& record, const QList<QByteArray>& keptLines = {},
    const OriginalLines& originals = {});

// What planning takes of a file: the feeds and up to 1000 ingredient lines, ending at the
// first empty line.
struct PlanningContent
{
    QString feeds;
    QVector<IngredientRow> ingredients;
};
PlanningContent parseForPlanning(const QByteArray& bytes);

// Reads the file for planning; false when it does not exist or cannot be read.
bool readForPlanning(const QString& path, PlanningContent& content);

} // namespace MenuItemFile
