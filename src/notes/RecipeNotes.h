#pragma once

// Opening a recipe note with the desktop's default application for text files.
namespace RecipeNotes {

// Opens the note of Module1::SelectedMeal, creating it empty when it is missing. A name that
// is not acceptable as a note name, a note that cannot be created and a note that the desktop
// cannot open are each reported to the user; false then.
bool openSelectedMeal();

} // namespace RecipeNotes
