#pragma once

#include "import/ImportedRecipe.h"

#include <QByteArray>
#include <QString>

// Reads one Cooklang recipe: ingredients "@salt", "@olive oil{}", "@flour{2%cup}", "@eggs{3}"
// (with an optional "(preparation)" after them, kept as the note), cookware "#pan" and timers
// "~{20%minutes}", comments "-- ..." and "[- ... -]", metadata in front matter ("---" lines) or
// ">> key: value" lines (title, servings, tags), and "= Name" section lines.
//
// The steps, one per paragraph, become the directions with the markup reduced to plain words;
// a paragraph that only lists ingredients, one to a line, is the ingredient list, not a step.
// Each reference to an ingredient is an ingredient row of its own.
namespace CooklangReader {

// The title falls back on the file's name without its extension.
ImportedRecipe read(const QByteArray& bytes, const QString& fileName);

} // namespace CooklangReader
