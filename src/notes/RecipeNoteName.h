#pragma once

#include <QString>

// The name of a recipe note: the menu item's name, its file that name + ".txt" in the notes
// folder.
namespace RecipeNoteName {

// The name the editor's field stands for. Option+R typed into the field enters a "®" at the
// insertion point; one "®" at the start, or else at the end, is not part of the name.
QString fromEditorField(const QString& fieldText);

// False for a name that would leave the notes folder or reach the calendar's own notes:
// "/", "\", "..", a control character, or "VorelloCalData" in any letter case. Everything
// else, blanks, "®" and accents included, is allowed.
bool isAcceptable(const QString& name);
// The message for a name that is not acceptable.
QString refusalMessage(const QString& name);

} // namespace RecipeNoteName
