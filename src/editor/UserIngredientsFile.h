#pragma once

#include "storage/NameListFile.h"

// The user's own ingredient names, "vorello-MyIngredients.plist": the header "My Ingredients",
// then one name per line; up to 1001 names are read.
namespace UserIngredientsFile {

const NameListFile& file();

// The names to add to the user's own: those not in `vocabulary` (the built-in names and the
// user's, letter case ignored), each once, blank names left out.
QStringList namesToAdd(const QStringList& vocabulary, const QStringList& names);

} // namespace UserIngredientsFile
