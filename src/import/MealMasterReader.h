#pragma once

#include "import/ImportedRecipe.h"

#include <QByteArray>
#include <QList>

// Reads MealMaster text: every recipe between a "MMMMM----- ... Meal-Master" or "---------- ...
// Meal-Master" header and its end marker ("MMMMM" or "-----" alone on a line); whatever stands
// between recipes is passed over.
//
// Ingredients are in fixed columns: a 7-character quantity, a blank, a 2-character unit code, a
// blank and the text from column 12; in the two-column layout a second ingredient starts at
// column 41, and the right column is read after the left one. A text beginning with "-" carries
// on the ingredient above it in the same column. A heading within the ingredients
// ("MMMMM-----FILLING-----" or "-----FILLING-----") becomes the section of the ingredients under
// it. The first line that is no ingredient starts the directions, which run to the end marker.
namespace MealMasterReader {

QList<ImportedRecipe> read(const QByteArray& bytes);

} // namespace MealMasterReader
