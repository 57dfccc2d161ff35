#pragma once

#include "storage/NameListFile.h"

// The catalogue list file "vorello-MealChoices.plist": the header "Meal Choices", then one
// line per catalogue row, top to bottom; up to 1000 rows are shown.
namespace CatalogueFile {

// The rows the catalogue window shows; those after them are kept in the file unchanged.
constexpr int ShownRows = 1000;

const NameListFile& file();

// Creates the file with its header when it is missing, then reads it. Returns the message for
// the user when the file could not be read or created, empty when all went well.
QString load(NameListFile::Content& content);

} // namespace CatalogueFile
