#pragma once

#include <QString>

// The notes folder "VorelloPrep" in the data folder: a recipe note per menu item, a plain text
// file named after the item + ".txt", and the calendar's notes "VorelloCalData.txt".
namespace NotesFolder {

// The folder's name inside a data folder.
QString name();
// The folder inside the data folder in use, and inside `dataFolder`.
QString path();
QString pathIn(const QString& dataFolder);
// Makes the folder when it is missing; false when it cannot be made.
bool ensureExists();

// The file of the recipe note of `itemName` (the name is taken as it is: RecipeNoteName says
// which names may be used).
QString noteFileName(const QString& itemName);
QString notePath(const QString& itemName);

// The name that the calendar's notes take; no recipe note and no menu item may be named so,
// in any letter case.
QString calendarNotesName();
QString calendarNotesPath();

} // namespace NotesFolder
