#pragma once

#include "import/ImportedRecipe.h"

#include <QByteArray>

// Writes one recipe as Cooklang (UTF-8) that CooklangReader reads back ingredient for
// ingredient: the title, servings and categories as ">>" metadata, the ingredients one to a line
// in a paragraph of their own, and each line of the directions as a step, with anything in them
// that Cooklang would read as markup broken up.
namespace CooklangWriter {

QByteArray write(const ImportedRecipe& recipe);

} // namespace CooklangWriter
