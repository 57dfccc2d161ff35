#pragma once

#include "storage/AtomicSave.h"

#include <QString>
#include <QStringList>

// The user's own ingredient names, "vorello-MyIngredients.plist": the header "My Ingredients",
// then one name per line.
namespace UserIngredientsFile {

constexpr int NameLimit = 1001;

QString fileName();
QString filePath();
QString header();

struct Content
{
    QStringList names; // up to 1001, ending before the first empty line
    QStringList keptLines; // every line after those, unchanged, so that a save writes them back
    QStringList fileLines; // the file as read, for telling whether a save would change it
    int keptNameCount() const; // the non-empty kept lines
};

// The first line is skipped whatever it holds.
Content parse(const QStringList& lines);
QStringList toLines(const QStringList& names, const QStringList& keptLines);

// A missing file reads as an empty list. False when the file exists but cannot be read.
bool load(Content& content);
SaveResult save(const QStringList& names, const QStringList& keptLines);

} // namespace UserIngredientsFile
