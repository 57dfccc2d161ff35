#pragma once

#include "storage/AtomicSave.h"

#include <QString>
#include <QStringList>

// The catalogue list file "vorello-MealChoices.plist": the header "Meal Choices", then one
// line per catalogue row, top to bottom.
namespace CatalogueFile {

constexpr int RowLimit = 1000;

QString fileName();
QString filePath();
QString header();

struct Content
{
    QStringList rows; // the rows shown: up to 1000, ending before the first empty line
    QStringList keptLines; // every line after those, unchanged, so that a save writes them back
    int keptRowCount() const; // the non-empty kept lines
};

Content parse(const QStringList& lines);
QStringList toLines(const QStringList& rows, const QStringList& keptLines);

// Creates the file with its header when it is missing, then reads it.
SaveResult load(Content& content);
SaveResult save(const QStringList& rows, const QStringList& keptLines);

} // namespace CatalogueFile
