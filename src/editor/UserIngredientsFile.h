#pragma once

#include "storage/NameListFile.h"

// The user's own ingredient names, "vorello-MyIngredients.plist": the header "My Ingredients",
// then one name per line; up to 1001 names are read.
namespace UserIngredientsFile {

const NameListFile& file();

} // namespace UserIngredientsFile
