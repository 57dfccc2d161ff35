#pragma once

#include "storage/NameListFile.h"

// The catalogue list file "vorello-MealChoices.plist": the header "Meal Choices", then one
// line per catalogue row, top to bottom. Every row up to the first empty line is shown; the lines
// from there on are kept in the file unchanged.
namespace CatalogueFile {

const NameListFile& file();

// Creates the file with its header when it is missing, then reads it. Returns the message for
// the user when the file could not be read or created, empty when all went well.
QString load(NameListFile::Content& content);

} // namespace CatalogueFile
