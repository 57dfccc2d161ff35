#pragma once

#include <QString>
#include <QStringList>

// The rules a menu item's name and numbers must meet before the editor saves it, and which
// names may name the item's files.
namespace ItemRules {

// Empty or a single space: no name at all.
bool isBlankName(const QString& name);

// Only the letters A-Z and a-z, the digits 0-9 and spaces.
bool hasOnlyNameCharacters(const QString& name);

// Names whose item or note file would be one of Vorello's own files ("vorello-MealChoices.plist",
// "vorello-MyIngredients.plist", "VorelloPrep/VorelloCalData.txt"), compared without regard to case.
bool isReservedName(const QString& name);

// True when "vorello-" + name + ".plist" and the note name + ".txt" may be opened, created or
// deleted: a safe file stem that is not one of the reserved names.
bool mayNameFiles(const QString& name);

} // namespace ItemRules
