#pragma once

#include "import/ImportedRecipe.h"

#include <QByteArray>
#include <QList>

// Writes recipes as one MealMaster text (UTF-8) that MealMasterReader reads back ingredient for
// ingredient. Units with a MealMaster code go in the unit column; any other unit is written at
// the start of the ingredient's text, where the reader takes it back when it is a measure it
// knows ("clove", "sprig"); other units come back as part of the name. A portion too long for
// the quantity column is rounded to fit.
namespace MealMasterWriter {

QByteArray write(const QList<ImportedRecipe>& recipes);

} // namespace MealMasterWriter
