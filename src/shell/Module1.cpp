/*
 * Backs the shared window state: reset returns each variable to its start value, and the folder
 * check is handed to NotesFolder.
 */
#include "shell/Module1.h"

#include "storage/NotesFolder.h"

bool Module1::CheckPrepFolder()
{
    return NotesFolder::ensureExists();
}

void Module1::reset()
{
    SelectedMeal.clear();
    AddItemFlag = false;
    NP.clear();
    ActDescription.clear();
    whichDate = QDate();
    d = QDate();
    PageSetUp.clear();
    ps = QPageLayout();
    S.clear();
}
