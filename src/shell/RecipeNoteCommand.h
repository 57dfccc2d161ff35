#pragma once

// A window that answers Alt+R: it finds its menu item, sets Module1::SelectedMeal and opens the
// item's recipe note.
class RecipeNoteCommand
{
public:
    virtual ~RecipeNoteCommand() = default;
    virtual void CheckMIPrep() = 0;
};
