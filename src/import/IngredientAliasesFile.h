#pragma once

#include "plan/TaggedLinesFile.h"

#include <QHash>
#include <QString>

// The ingredient names the user mapped onto the vocabulary in earlier imports,
// "vorello-IngredientAliases.txt": the header "Vorello Ingredient Aliases", then one line per name
// as written in a recipe file, TAB, the vocabulary name it becomes. Other lines are kept as they are.
namespace IngredientAliasesFile {

const TaggedLinesFile& file();

// Folded name as written -> vocabulary name; later lines win.
QHash<QString, QString> aliases(const TaggedLinesFile::Content& content);

// Each mapping replaces the line of the same name (letter case ignored) or is added at the end.
void remember(TaggedLinesFile::Content& content, const QHash<QString, QString>& mappings);

} // namespace IngredientAliasesFile
